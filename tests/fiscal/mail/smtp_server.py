"""An SMTP server (aiosmtpd) on loopback for the mail tests. Prints its port.

Into the folder it writes commands.log, every command it was sent, and 1.eml, 2.eml ..., the messages. It refuses
recipients named "refused", and a recipient named "greylisted" the first time.
"""

import argparse
import asyncio
import hmac
import itertools
import logging
import pathlib
import ssl
import warnings

from aiosmtpd.smtp import SMTP, AuthResult

USER, PASSWORD = b"loja", "senha-ç".encode()
MECHANISMS = {"CRAM-MD5", "PLAIN", "LOGIN"}

parser = argparse.ArgumentParser()
parser.add_argument("folder", type=pathlib.Path)
parser.add_argument("pki", type=pathlib.Path)
parser.add_argument("--tls", choices=["starttls", "implicit"])
parser.add_argument("--auth", nargs="*", default=[], help="the mechanisms offered; a login is then required")
parser.add_argument("--dsn", action="store_true")
parser.add_argument("--fault", choices=["no-ehlo", "hang-up-after-data", "no-quit", "silence"])
options = parser.parse_args()

log = open(options.folder / "commands.log", "a", buffering=1)
numbers = itertools.count(1)
seen = set()


class Handler:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        if options.fault == "no-ehlo":
            return ["502 Not implemented"]
        session.host_name = hostname
        lines = [line for line in responses if options.auth or "AUTH" not in line]
        return lines[:1] + ["250-DSN"] * options.dsn + lines[1:]

    async def handle_RCPT(self, server, session, envelope, address, parameters):
        if address.startswith("refused@"):
            return "550 No such user"
        if address.startswith("greylisted@") and address not in seen:
            seen.add(address)
            return "451 Try again"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        (options.folder / f"{next(numbers)}.eml").write_bytes(envelope.original_content)
        if options.fault == "hang-up-after-data":
            server.transport.abort()
        return "250 OK"

    async def handle_QUIT(self, server, session, envelope):
        return "451 Not now" if options.fault == "no-quit" else "221 Bye"

    async def auth_CRAM__MD5(self, server, arguments):
        challenge = b"<1896.697170952@localhost>"
        expected = USER + b" " + hmac.new(PASSWORD, challenge, "md5").hexdigest().encode()
        return AuthResult(success=await server.challenge_auth(challenge) == expected, handled=False)


def logged(name):
    async def command(self, argument):
        print(name, *filter(None, [argument]), file=log)
        if options.fault == "silence":
            return
        if options.dsn and name in ("MAIL", "RCPT"):  # aiosmtpd does not know these parameters
            argument = argument.partition(">")[0] + ">"
        await getattr(SMTP, f"smtp_{name}")(self, argument)

    return command


class Server(SMTP):
    pass


for name in ("EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT"):
    setattr(Server, f"smtp_{name}", logged(name))


def check_password(server, session, envelope, mechanism, given):
    return AuthResult(success=(given.login, given.password) == (USER, PASSWORD), handled=False)


async def serve():
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(options.pki / "server-chain.pem", options.pki / "server.key")

    def connection():
        return Server(
            Handler(),
            hostname="localhost",
            tls_context=tls if options.tls == "starttls" else None,
            authenticator=check_password,
            auth_require_tls=False,
            auth_required=bool(options.auth),
            auth_exclude_mechanism=MECHANISMS - set(options.auth),
        )

    loop = asyncio.get_running_loop()
    implicit = tls if options.tls == "implicit" else None
    server = await loop.create_server(connection, "127.0.0.1", 0, ssl=implicit)
    port = server.sockets[0].getsockname()[1]
    # The same server at an address that its certificate does not name.
    await loop.create_server(connection, "127.0.0.2", port, ssl=implicit)
    print(port, flush=True)
    await server.serve_forever()


logging.disable()
warnings.simplefilter("ignore")
asyncio.run(serve())
