#!/usr/bin/env python3
"""Issues one NF-e in the homologation environment, and cancels it.

    issue_and_cancel_nfe.py <library file> <certificate serial number> <certificate password>

Run it in a folder that holds Schemas/NFe. scripts/demo.sh prepares all that it needs.
"""

import ctypes
import itertools
import sys
from datetime import datetime

CNPJ = "11222333000181"


class OrselNFe:
    """Passes a str as ANSI text, an int as 32 bits and a float as a double: amounts must be floats, 0.0 included."""

    def __init__(self, path):
        self.library = ctypes.WinDLL(path) if sys.platform == "win32" else ctypes.CDLL(path)

    def call(self, name, result_type, arguments):
        converters = {str: lambda text: text.encode("cp1252"), int: ctypes.c_int32, float: ctypes.c_double}
        function = getattr(self.library, name)
        function.restype = result_type
        return function(*(converters[type(argument)](argument) for argument in arguments))

    def text(self, name, *arguments):
        units = self.call(name, ctypes.POINTER(ctypes.c_uint16), arguments)
        return "".join(map(chr, itertools.takewhile(bool, units))) if units else ""

    def do(self, name, *arguments):
        if not self.call(name, ctypes.c_uint8, arguments):
            sys.exit(f"{name} failed: {self.text('GetUltimoErro')}")


def now():
    return datetime.now().strftime("%d/%m/%Y %H:%M:%S")


def unused(count):
    return [0] * count


def zeros(count):
    return [0.0] * count


def issue(nfe, number):
    nfe.do("Identificador", 35, 0, 0, 55, 1, number, 1, 1, 1, 1, 0, 2, 1, 0, 1, 0,
           "Venda de mercadoria", now(), now(), "3550308", 0, "", "", "")
    nfe.do("Emitente", CNPJ, "Móveis Exemplo Ltda", "", "Avenida Paulista", "1500", "", "Bela Vista", "3550308",
           "São Paulo", "SP", "01310100", "1058", "BRASIL", "", "110042490114", "", "", "", "3")
    nfe.do("Destinatario", "11444777000161", "", "Cliente Exemplo S.A.", "Rua das Flores", "200", "", "Centro",
           "Campinas", "SP", "BRASIL", "", "1", "110042490114", "", "", "", 3509502, 13010000, 1058)

    nfe.do("Produto", "7001", "SEM GTIN", "Cadeira de escritório", "94013900", 0, "", "UN", "SEM GTIN", "UN",
           *unused(6), 5102, 1, 1, 2.0, 500.0, 1000.0, 2.0, 500.0, *zeros(4), "", "", "", "", "", "")
    nfe.do("ICMS", "0", "00", 0, 1, 3, 0, 0, 0.0, 1000.0, 18.0, 180.0, *zeros(5), *unused(10), *zeros(2), *unused(8), 0.0)
    nfe.do("PIS", 1, "01", 1000.0, 1.65, 16.5, *zeros(2))
    nfe.do("COFINS", 1, "01", 1000.0, 7.6, 76.0, *zeros(3))

    nfe.do("Pagamento", "15", *unused(3), 1000.0)
    nfe.do("TotalICMS", 1000.0, 180.0, *zeros(2), 1000.0, *zeros(5), 16.5, 76.0, 0.0, 1000.0, 0.0, *unused(2), *zeros(3))
    nfe.do("Transp", "", "", "", "", "", "", 9)
    nfe.do("Enviar", number)

    status, reason, protocol, _, key, _ = nfe.text("GetRetorno").split("|", 5)
    print(f"Issued:     {status} {reason}\nProtocol:   {protocol}\nAccess key: {key}")
    if status not in ("100", "150"):
        sys.exit("The invoice was not authorised.")
    return key, protocol


def cancel(nfe, key, protocol):
    record = nfe.text("CancelarNFe", key, CNPJ, now(), "Pedido cancelado pelo cliente", protocol, 0)
    if not record.startswith("OK|"):
        sys.exit(record)
    _, _, _, status, reason, _, _ = record.split("|", 6)
    print(f"Cancelled:  {status} {reason}")
    if status not in ("135", "136", "155"):
        sys.exit("The cancellation was not registered.")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    library, serial, password = sys.argv[1:]
    nfe = OrselNFe(library)
    nfe.do("Inicializar", serial, "SP", "", 2, "", "", 0)
    nfe.text("InformarParametro", "SenhaCertificado", password)
    cancel(nfe, *issue(nfe, 1))


if __name__ == "__main__":
    main()
