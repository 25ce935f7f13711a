"""HTTPS and SOAP 1.2, and the ways in which they go wrong on request."""

import base64
import gzip
import re
import ssl
import threading
import zlib
from http.server import BaseHTTPRequestHandler
from socketserver import ThreadingTCPServer
from xml.etree import ElementTree

from addresses import OFFICES, SERVICES
from documents import Document, cut_elements, fields, group

SOAP = "http://www.w3.org/2003/05/soap-envelope"


class SoapFault(Exception):
    """The request is not a call of the service."""


def envelope(content):
    body = group("soap:Envelope", group("soap:Body", content), **{"xmlns:soap": SOAP})
    return f'<?xml version="1.0" encoding="utf-8"?>{body}'.encode()


def fault_envelope(reason):
    code = group("soap:Code", fields(**{"soap:Value": "soap:Sender"}))
    return envelope(group("soap:Fault", code + group("soap:Reason", fields(**{"soap:Text": reason}))))


def open_envelope(service, action, body):
    """The message that a request carries."""
    compressed = service.message == "enviNFe" and action.endswith("ZIP")
    if action != f"{service.namespace}/{service.operation}{'ZIP' if compressed else ''}":
        raise SoapFault(f"Unknown action '{action}'")

    # The distribution service and one state's registry wrap the data in an element named after the operation.
    data = "nfeDadosMsgZip" if compressed else "nfeDadosMsg"
    path = f"{{{service.namespace}}}{data}"
    if service.message == "distDFeInt" or (service.message == "ConsCad" and b"<UF>MT</UF>" in body):
        path = f"{{{service.namespace}}}{service.operation}/{path}"

    try:
        text = body.decode()
        root = ElementTree.fromstring(body)
        if root.tag != f"{{{SOAP}}}Envelope" or [child.tag for child in root] != [f"{{{SOAP}}}Body"]:
            raise SoapFault("Expected a SOAP 1.2 envelope with a body and no header")
        content = root[0].find(path)
        if content is None:
            raise SoapFault(f"Expected {path} in the body")
        if compressed:
            text = gzip.decompress(base64.b64decode(content.text or "", validate=True)).decode()
        messages = cut_elements(text, service.message)
        if len(messages) != 1:
            raise SoapFault(f"Expected one {service.message}")
        return Document(messages[0])
    except (ElementTree.ParseError, ValueError, OSError, EOFError, zlib.error) as error:
        raise SoapFault(f"Unreadable request: {error}") from error


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def handle(self):
        try:
            self.connection.do_handshake()
            super().handle()
        except (ssl.SSLError, ConnectionError):
            pass  # A client without an acceptable certificate, or one that left.

    def log_message(self, *_):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        action = self._action()
        with self.server.lock:
            fault = self.server.control.admit(self.path, action, body)

        match fault:
            case None:
                self._send(*self._serve(action, body))
            case "http-500":
                self._send(500, b"<html><body>Internal Server Error</body></html>", "text/html")
            case "soap-fault":
                self._send(500, fault_envelope("Server was unable to process request"))
            case "empty":
                self._send(200, b"")
            case "silence":
                self.rfile.read(1)
            case "drop":
                pass
            # These two lose the answer to a request that did take effect.
            case "cut":
                self._send(*self._serve(action, body), share=0.5)
            case "drop-after-serving":
                self._serve(action, body)
            case _:
                raise ValueError(f"unknown fault {fault}")
        self.close_connection = self.close_connection or fault is not None

    def _action(self):
        in_content_type = re.search(r'action="?([^";]*)', self.headers.get("Content-Type", ""))
        return in_content_type[1] if in_content_type else self.headers.get("SOAPAction", "").strip('"')

    def _serve(self, action, body):
        section, _, name = self.path.strip("/").partition("/")
        office = OFFICES.get(section)
        if not office or name not in office.services:
            return 404, fault_envelope(f"No service at {self.path}")
        if self.headers.get_content_type() != "application/soap+xml":
            return 415, fault_envelope("Expected application/soap+xml")

        service = SERVICES[name]
        try:
            request = open_envelope(service, action, body)
        except SoapFault as fault:
            return 500, fault_envelope(fault)
        with self.server.lock:
            answer = self.server.authority.answer(office, service, request, self._client_cnpj())
        result = group(service.result, answer, xmlns=service.namespace)
        if service.message == "distDFeInt":
            result = group("nfeDistDFeInteresseResponse", group(service.result, answer), xmlns=service.namespace)
        return 200, envelope(result)

    def _client_cnpj(self):
        subject = dict(name[0] for name in self.connection.getpeercert()["subject"])
        return subject["commonName"].rpartition(":")[2]

    def _send(self, status, body, content_type="application/soap+xml; charset=utf-8", share=1):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[: int(len(body) * share)])


class Server(ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True

    def __init__(self, port, certificates, authority, control):
        self.authority = authority
        self.control = control
        self.lock = threading.Lock()
        self._tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self._tls.minimum_version = ssl.TLSVersion.TLSv1_2
        self._tls.verify_mode = ssl.CERT_REQUIRED
        self._tls.load_cert_chain(certificates / "server-chain.pem", certificates / "server.key")
        self._tls.load_verify_locations(certificates / "chain.pem")
        super().__init__(("127.0.0.1", port), Handler)

    def get_request(self):
        connection, address = super().get_request()
        return self._tls.wrap_socket(connection, server_side=True, do_handshake_on_connect=False), address
