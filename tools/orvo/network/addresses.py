"""Who is where in the namespace. What the driver has built in is read from its settings."""

import re

from orvo.paths import ROOT

_SETTINGS = (ROOT / "resources" / "settings.h").read_text()


def _setting(name):
    return re.search(rf'\b{name} = ["{{](.*)["}}];', _SETTINGS)[1]


UPLOAD_HOST = _setting("UpdateUploadHost")
DOWNLOAD_HOST = _setting("UpdateDownloadHost")
INDEX_NAME = _setting("kUpdateIndexName")
FALLBACK_DNS = _setting("FallbackDnsServer").replace(", ", ".")

# The home network, with its router.
GATEWAY = "192.168.7.1"
SUBNET_MASK = "255.255.255.0"
FREE_ADDRESS = "192.168.7.9"
LEASES = ("192.168.7.100", "192.168.7.199")
GATEWAY_MAC = "02:00:00:00:07:01"

# The two ends of a PPPoE session.
CONCENTRATOR = "100.64.0.1"
SUBSCRIBER = "100.64.9.2"

# Beyond either.
PROVIDER_DNS = "198.51.100.53"
WEB_SERVER = "203.0.113.80"
