"""Packs and signs the update images of the reference board."""
