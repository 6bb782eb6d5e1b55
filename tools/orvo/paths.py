"""Where the project's files lie."""

import os
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build"

# Downloads and other results that every checkout on this machine can share.
CACHE = Path(os.environ.get("ORVO_CACHE") or Path.home() / ".cache" / "orvo")
