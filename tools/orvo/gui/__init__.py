"""The pictures and the fonts of the graphical setup."""
