"""An HTTPS server that answers a POST with what it saw. Prints its port.

usage: echo_server.py <certificate chain> <key> <root of client certificates>

The path chooses a fault: /status/<code>, /empty, /silent, /cut, /drip, /hangup. Two more take their time or their
room: /slow/head and /slow/body send a header line or a body byte every 50 ms for 2.5 s, then end a sound answer;
/huge/length and /huge/stream send a body of 256 MiB, made as it goes, with its length or ending with the connection;
/huge/trailer sends a chunked body of one byte and then 256 MiB of trailer lines.
After a /huge answer a line says how many bytes were sent: "sent <count>".
"""
import http.server
import ssl
import sys
import time
import warnings

DRIP_INTERVAL = 0.05
DRIPS = 50
HUGE_SIZE = 256 << 20
BLOCK = b"x" * (1 << 20)
TRAILERS = b"X-Trailer: " + b"t" * 1011 + b"\r\n"
TRAILERS *= len(BLOCK) // len(TRAILERS)


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        if self.path == "/hangup":
            self.rfile.read(1_000_000)
            return
        body = self.rfile.read(int(self.headers["Content-Length"]))
        if self.path == "/silent":
            self.rfile.read(1)
            return
        if self.path.startswith("/slow/"):
            self.answer_slowly(self.path == "/slow/head")
            return
        if self.path.startswith("/huge/"):
            self.sent = 0
            try:
                self.answer_hugely(self.path[6:])
            except OSError:
                pass
            print(f"sent {self.sent}", flush=True)
            return
        peer = self.connection.getpeercert()
        seen = f"TLS: {self.connection.version()}\nClient: {peer['serialNumber'] if peer else 'none'}\n{self.headers}"
        answer = b"" if self.path == "/empty" else seen.encode() + body
        self.send_response(int(self.path[8:]) if self.path.startswith("/status/") else 200)
        self.send_header("Location", "/")
        if self.path == "/drip":
            self.end_headers()
            while True:
                self.wfile.write(b"x")
                time.sleep(0.01)
        self.send_header("Content-Length", str(len(answer) + (100 if self.path == "/cut" else 0)))
        self.end_headers()
        self.wfile.write(answer)

    def answer_slowly(self, in_head):
        self.wfile.write(b"HTTP/1.1 200 OK\r\n" + (b"" if in_head else f"Content-Length: {DRIPS}\r\n\r\n".encode()))
        for drip in range(DRIPS):
            time.sleep(DRIP_INTERVAL)
            self.wfile.write(f"X-Drip: {drip}\r\n".encode() if in_head else b"x")
        if in_head:
            self.wfile.write(b"Content-Length: 2\r\n\r\nok")

    def answer_hugely(self, kind):
        head = "HTTP/1.1 200 OK\r\n"
        if kind == "trailer":
            self.wfile.write((head + "Transfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n").encode())
        else:
            head += f"Content-Length: {HUGE_SIZE}\r\n" if kind == "length" else "Connection: close\r\n"
            self.wfile.write((head + "\r\n").encode())
        block = TRAILERS if kind == "trailer" else BLOCK
        while self.sent < HUGE_SIZE:
            self.wfile.write(block)
            self.sent += len(block)

    def log_message(self, *_):
        pass


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
# It allows anything, so that every refusal is the client's.
warnings.simplefilter("ignore", DeprecationWarning)
context.minimum_version = ssl.TLSVersion.TLSv1
context.set_ciphers("DEFAULT:@SECLEVEL=0")
context.load_cert_chain(sys.argv[1], sys.argv[2])
# Only the root is known here, so a client is accepted only if it sends its intermediate.
context.load_verify_locations(sys.argv[3])
context.verify_mode = ssl.CERT_OPTIONAL

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.socket = context.wrap_socket(server.socket, server_side=True)
server.handle_error = lambda *_: None
print(server.server_port, flush=True)
server.serve_forever()
