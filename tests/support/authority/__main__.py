"""A local stand-in for the tax authority: the NF-e web services of layout 4.00, over HTTPS on the loopback interface.

It demands a client certificate, has xmllint and xmlsec1 judge what it is sent, and remembers what it authorised for as
long as it runs. It shares no code with the library. Once it is ready it prints its port.

    tests/support/make_certificates.sh pki
    python3 tests/support/authority --certificates pki --address-table VuroNFeServicos.ini
"""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from addresses import address_table
from control import Control
from judges import Judges
from server import Server
from services import Authority


def main():
    parser = argparse.ArgumentParser(
        prog="authority", description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("--certificates", type=Path, required=True, help="a folder made by make_certificates.sh")
    parser.add_argument(
        "--schemas",
        type=Path,
        default=Path(__file__).resolve().parent.parent / "schemas",
        help="the authority's schema package (default: the project's permissive schemas)",
    )
    parser.add_argument("--port", type=int, default=0, help="default: any free port")
    parser.add_argument("--address-table", type=Path, help="write the address table that points a host here")
    parser.add_argument("--control", type=Path, help="a folder for orders and the request journal; see control.py")
    options = parser.parse_args()

    control = Control(options.control)
    authority = Authority(Judges(options.schemas, options.certificates), control)
    with Server(options.port, options.certificates, authority, control) as server:
        port = server.server_address[1]
        if options.address_table:
            options.address_table.write_text(address_table(f"https://127.0.0.1:{port}"), newline="\r\n")
        print(port, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


main()
