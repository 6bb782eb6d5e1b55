"""The ./run and ./test commands."""
