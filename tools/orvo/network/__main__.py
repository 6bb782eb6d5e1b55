"""Does what ./run does, with a network whose update server offers an image."""

from pathlib import Path

from orvo.network import addresses
from orvo.network.peers import Peers
from orvo.project import run


def _parse_arguments():
    parser = run.argument_parser("tools/launch network", __doc__)
    parser.add_argument("--image", type=Path, required=True, help="the update image to offer")
    parser.add_argument("--version", type=int, default=4102, help="its version in the index")
    parser.add_argument("--authentication", choices=("pap", "chap", "none"), default="chap")
    parser.add_argument("--slow", action="store_true", help="serve it at the pace of a poor line")
    return run.parse_arguments(parser)


def _connect(machine, options):
    image = options.image.read_bytes()
    peers = Peers(machine.folder / "network")
    peers.site.publish(image, options.version, options.image.name, options.slow)
    provider = peers.concentrator
    provider.authentication = None if options.authentication == "none" else options.authentication
    peers.plug_into(machine)
    print(f"The update server offers {options.image.name}; its logs are in {peers.folder}.")
    print("  DHCP      as it is")
    print(f"  PPPoE     account {provider.account}, password {provider.password}")
    print(f"  Fixed IP  {addresses.FREE_ADDRESS}, mask {addresses.SUBNET_MASK},", end=" ")
    print(f"gateway {addresses.GATEWAY}, DNS server {addresses.PROVIDER_DNS}")
    return peers


if __name__ == "__main__":
    run.power_on(_parse_arguments(), _connect)
