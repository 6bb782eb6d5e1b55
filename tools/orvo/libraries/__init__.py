"""The third-party libraries: fetched and compiled once, in the cache."""
