"""How a test steers and watches the authority, through a folder.

Lines appended to <folder>/orders take effect from the next request. Their fields are separated by tabs:

    fault    <service> <kind>        the next request of that service meets the fault (the kinds are in server.py)
    verdict  <nNF> <cStat> <reason>  what a sound invoice with that number is answered, in place of 100
    digest   <nNF>                   that invoice's protocol names another digest
    pending  <count>                 a receipt is answered 105 that many times before its result
    defer                            a synchronous batch is answered with a receipt
    csc      <identifier> <code>     an NFC-e security code; once there is one, QR codes are checked
    damage   <NSU>                   the distributed document with that NSU is sent cut short
    label    <NSU> <NSU> <schema>    that document is sent with these attributes (\\r, \\n, \\t and \\\\ as in Python)

Request number N is kept as <folder>/N.request: its path, its SOAP action and its body, with a line feed between them.
"""

import codecs
from collections import defaultdict, deque


class Control:
    def __init__(self, folder):
        self.verdicts = {}
        self.wrong_digests = set()
        self.pending = 0
        self.defer = False
        self.security_codes = {}
        self.damaged = set()
        self.labels = {}
        self._folder = folder
        self._faults = defaultdict(deque)
        self._orders_read = 0
        self._requests = 0

    def admit(self, path, action, body):
        """Journals a request, obeys the new orders and returns the fault that the request must meet, if any."""
        if not self._folder:
            return None
        self._requests += 1
        (self._folder / f"{self._requests}.request").write_bytes(f"{path}\n{action}\n".encode() + body)

        orders = self._folder / "orders"
        lines = orders.read_text(encoding="utf-8").splitlines() if orders.exists() else []
        for line in lines[self._orders_read :]:
            self._obey(line.split("\t"))
        self._orders_read = len(lines)

        faults = self._faults[path.rpartition("/")[2]]
        return faults.popleft() if faults else None

    def _obey(self, order):
        match order:
            case ["fault", service, kind]:
                self._faults[service].append(kind)
            case ["verdict", number, status, reason]:
                self.verdicts[number] = (int(status), reason)
            case ["digest", number]:
                self.wrong_digests.add(number)
            case ["pending", count]:
                self.pending = int(count)
            case ["defer"]:
                self.defer = True
            case ["csc", identifier, code]:
                self.security_codes[int(identifier)] = code
            case ["damage", number]:
                self.damaged.add(int(number))
            case ["label", number, nsu, schema]:
                self.labels[int(number)] = tuple(codecs.decode(text, "unicode_escape") for text in (nsu, schema))
            case _:
                raise ValueError(f"unknown order {order}")
