"""Byte formats of the UEFI and PI standards that several tools share."""
