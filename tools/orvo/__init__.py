"""The tools that build, run and test ORVO Setup."""
