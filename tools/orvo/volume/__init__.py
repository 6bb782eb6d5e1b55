"""Packs firmware volumes, as the Platform Initialization standard lays them out."""
