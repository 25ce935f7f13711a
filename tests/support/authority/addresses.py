"""The services, and their addresses: /<section of the address table>/<service>, as in /NFCe_SP_H/NfeAutorizacao."""

from typing import NamedTuple

NFE = "http://www.portalfiscal.inf.br/nfe"

STATES = {
    "RO": 11, "AC": 12, "AM": 13, "RR": 14, "PA": 15, "AP": 16, "TO": 17, "MA": 21, "PI": 22,
    "CE": 23, "RN": 24, "PB": 25, "PE": 26, "AL": 27, "SE": 28, "BA": 29, "MG": 31, "ES": 32,
    "RJ": 33, "SP": 35, "PR": 41, "SC": 42, "RS": 43, "MS": 50, "MT": 51, "GO": 52, "DF": 53,
}  # fmt: skip
SHARED_AUTHORITIES = {"AN": 91, "SVC-AN": 91, "SVC-RS": 43}


class Service(NamedTuple):
    version: str
    wsdl: str
    operation: str
    message: str  # the root element of a request
    result: str = "nfeResultMsg"

    @property
    def namespace(self):
        return f"{NFE}/wsdl/{self.wsdl}"


SERVICES = {
    "NfeStatusServico": Service("4.00", "NFeStatusServico4", "nfeStatusServicoNF", "consStatServ"),
    "NfeAutorizacao": Service("4.00", "NFeAutorizacao4", "nfeAutorizacaoLote", "enviNFe"),
    "NfeRetAutorizacao": Service("4.00", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote", "consReciNFe"),
    "NfeConsultaProtocolo": Service("4.00", "NFeConsultaProtocolo4", "nfeConsultaNF", "consSitNFe"),
    "NfeInutilizacao": Service("4.00", "NFeInutilizacao4", "nfeInutilizacaoNF", "inutNFe"),
    "RecepcaoEvento": Service("1.00", "NFeRecepcaoEvento4", "nfeRecepcaoEvento", "envEvento"),
    "NfeConsultaCadastro": Service("2.00", "CadConsultaCadastro4", "consultaCadastro", "ConsCad"),
    "AdministrarCSCNFCe": Service("1.00", "CscNFCe", "admCscNFCe", "admCscNFCe", "cscNFCeResult"),
    "NFeDistribuicaoDFe": Service(
        "1.01", "NFeDistribuicaoDFe", "nfeDistDFeInteresse", "distDFeInt", "nfeDistDFeInteresseResult"
    ),
}


class Office(NamedTuple):
    """Whom a section of the address table stands for."""

    model: str
    state: int
    environment: str
    services: tuple


def _offices():
    national = ("RecepcaoEvento", "NFeDistribuicaoDFe")
    regional = tuple(name for name in SERVICES if name != "NFeDistribuicaoDFe")
    for letter, environment in (("P", "1"), ("H", "2")):
        for name, code in (STATES | SHARED_AUTHORITIES).items():
            yield f"NFe_{name}_{letter}", Office("55", code, environment, national if name == "AN" else regional)
        for name, code in STATES.items():
            yield f"NFCe_{name}_{letter}", Office("65", code, environment, regional)


OFFICES = dict(_offices())


def address_table(origin):
    lines = ["; Sends every request to the local tax authority."]
    for section, office in OFFICES.items():
        lines += ["", f"[{section}]"]
        lines += [f"{name}_{SERVICES[name].version}={origin}/{section}/{name}" for name in office.services]
        if office.model == "65":
            lines.append("URL-QRCode=https://nfce.example.com/qrcode")
            lines.append("URL-ConsultaNFCe=https://nfce.example.com/consulta")
    return "\n".join(lines) + "\n"
