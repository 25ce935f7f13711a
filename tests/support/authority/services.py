"""What the authority decides and remembers. Status codes and reasons are those of the taxpayer's manual."""

import base64
import gzip
import hashlib
import itertools
from dataclasses import dataclass, field
from datetime import datetime, timedelta, timezone

from documents import Document, fields, group, message

APPLICATION = "LOCAL-4.00"
CANCELLATIONS = ("110111", "110112")
AUTHORISED = (100, 150)
DENIED = (110, 301, 302, 303)

REASONS = {
    100: "Autorizado o uso da NF-e",
    101: "Cancelamento de NF-e homologado",
    102: "Inutilização de número homologado",
    103: "Lote recebido com sucesso",
    104: "Lote processado",
    105: "Lote em processamento",
    106: "Lote não localizado",
    107: "Serviço em Operação",
    111: "Consulta cadastro com uma ocorrência",
    128: "Lote de Evento Processado",
    135: "Evento registrado e vinculado a NF-e",
    137: "Nenhum documento localizado",
    138: "Documento localizado",
    204: "Rejeição: Duplicidade de NF-e",
    206: "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ",
    213: "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
    215: "Rejeição: Falha no schema XML",
    217: "Rejeição: NF-e não consta na base de dados da SEFAZ",
    222: "Rejeição: Protocolo de Autorização de Uso difere do cadastrado",
    236: "Rejeição: Chave de Acesso com dígito verificador inválido",
    241: "Rejeição: Um número da faixa já foi utilizado",
    252: "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
    297: "Rejeição: Assinatura difere do calculado",
    450: "Rejeição: Modelo da NF-e diferente do atendido pelo serviço",
    464: "Rejeição: Código de Hash no QR-Code difere do calculado",
    493: "Rejeição: Evento não atende o Schema XML específico",
    494: "Rejeição: Chave de Acesso inexistente",
    539: "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso",
    563: "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização",
    573: "Rejeição: Duplicidade de Evento",
    580: "Rejeição: O evento exige uma NF-e autorizada",
    764: "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e",
}


def now():
    return datetime.now(timezone(timedelta(hours=-3))).isoformat(timespec="seconds")


def status(code, detail=None):
    """A status code and its reason, within the layout's 255 characters."""
    reason = f"{REASONS[code]} [{detail}]" if detail else REASONS[code]
    return code, " ".join(reason[:255].split())


def check_digit(digits):
    remainder = sum(int(digit) * (2 + place % 8) for place, digit in enumerate(reversed(digits))) % 11
    return str(11 - remainder if remainder > 1 else 0)


@dataclass
class Invoice:
    """One that was authorised or denied."""

    verdict: tuple
    number: str
    protocol: str
    events: dict = field(default_factory=dict)  # the procEventoNFe of each (type, sequence)

    @property
    def cancelled(self):
        return any(kind in CANCELLATIONS for kind, _ in self.events)


@dataclass
class Call:
    office: object
    request: Document
    cnpj: str
    refusal: tuple  # set when the message as a whole is rejected

    def head(self, verdict, body=None):
        """The fields that most answers open with."""
        code, reason = verdict
        return fields(tpAmb=self.office.environment, verAplic=APPLICATION, cOrgao=body, cStat=code, xMotivo=reason)

    def state(self):
        return fields(cUF=self.office.state)


class Authority:
    def __init__(self, judges, control):
        self._judges = judges
        self._control = control
        self._serial = itertools.count(1)
        self._invoices = {}  # by access key
        self._used = {}  # for each (CNPJ, model, series), the access key of each number
        self._disabled = {}  # for each (CNPJ, model, series), the protocol number of each range
        self._receipts = {}  # [105 answers left, protocols]
        self._distributed = []  # (access key, schema, document); an NSU is a position here, from 1

    def answer(self, office, service, request, cnpj):
        refusal = None
        if error := self._judges.schema_error(f"{service.message}_v{service.version}.xsd", [request.text]):
            refusal = status(215, error)
        elif request["tpAmb"] not in ("", office.environment):
            refusal = status(252)
        handler = {
            "consStatServ": self._status,
            "enviNFe": self._batch,
            "consReciNFe": self._receipt,
            "consSitNFe": self._situation,
            "inutNFe": self._disabling,
            "envEvento": self._events,
            "ConsCad": self._registry,
            "admCscNFCe": self._security_codes,
            "distDFeInt": self._distribution,
        }[service.message]
        name, content = handler(Call(office, request, cnpj, refusal))
        return message(name, service.version, content)

    def _new_number(self, office):
        return f"1{office.state}{datetime.now():%y}{next(self._serial):010}"

    def _status(self, call):
        verdict = call.refusal or status(107)
        return "retConsStatServ", call.head(verdict) + call.state() + fields(dhRecbto=now(), tMed=1)

    # Authorisation

    def _batch(self, call):
        def answer(verdict, rest=""):
            return "retEnviNFe", call.head(verdict) + call.state() + fields(dhRecbto=now()) + rest

        if call.refusal:
            return answer(call.refusal)
        invoices = call.request.parts("NFe")
        texts = [invoice.text for invoice in invoices]
        if not self._judges.has_schema("enviNFe_v4.00.xsd"):
            if error := self._judges.schema_error("nfe_v4.00.xsd", texts):
                return answer(status(215, error))
        synchronous = call.request["indSinc"] == "1"
        if synchronous and len(invoices) > 1:
            return answer(status(764))

        signatures = self._judges.verified("infNFe", texts)
        protocols = "".join(self._authorise(call, *pair) for pair in zip(invoices, signatures))
        if synchronous and not self._control.defer:
            return answer(status(104), protocols)
        receipt = self._new_number(call.office)
        self._receipts[receipt] = [self._control.pending, protocols]
        return answer(status(103), group("infRec", fields(nRec=receipt, tMed=1)))

    def _authorise(self, call, invoice, verified):
        key = invoice.attribute("infNFe", "Id").removeprefix("NFe")
        series = (invoice["emit/CNPJ"], invoice["mod"], int(invoice["serie"]))
        verdict = self._judge_invoice(call, invoice, key, series, verified)
        number = self._new_number(call.office) if verdict[0] in AUTHORISED + DENIED else None
        digest = invoice["DigestValue"]
        if invoice["nNF"] in self._control.wrong_digests:
            digest = base64.b64encode(hashlib.sha1(digest.encode()).digest()).decode()

        received = fields(dhRecbto=now(), nProt=number)
        content = fields(tpAmb=call.office.environment, verAplic=APPLICATION, chNFe=key) + received
        content += fields(digVal=digest, cStat=verdict[0], xMotivo=verdict[1])
        protocol = group("protNFe", group("infProt", content), versao="4.00")
        if number:
            self._invoices[key] = Invoice(verdict, number, protocol)
            self._used.setdefault(series, {})[int(invoice["nNF"])] = key
            summary = fields(chNFe=key, CNPJ=series[0], xNome=invoice["emit/xNome"], IE=invoice["emit/IE"])
            summary += fields(dhEmi=invoice["dhEmi"], tpNF=invoice["tpNF"], vNF=invoice["vNF"], digVal=digest)
            summary += received + fields(cSitNFe=1 if verdict[0] in AUTHORISED else 2)
            self._distributed.append((key, "resNFe_v1.01.xsd", message("resNFe", "1.01", summary)))
            self._distributed.append((key, "procNFe_v4.00.xsd", message("nfeProc", "4.00", invoice.text + protocol)))
        return protocol

    def _judge_invoice(self, call, invoice, key, series, verified):
        number = int(invoice["nNF"])
        if not (verified and invoice.signs("infNFe")):
            return status(297)
        if series[0][:8] != call.cnpj[:8]:
            return status(213)
        if series[1] != call.office.model:
            return status(450)
        if key[43:] != check_digit(key[:43]):
            return status(236)
        if series[1] == "65" and not self._qr_code_holds(invoice["qrCode"], key):
            return status(464)
        if key in self._invoices:
            return status(204)
        if other := self._used.get(series, {}).get(number):
            return status(539, f"chNFe:{other}")
        if any(first <= number <= last for first, last in self._disabled.get(series, {})):
            return status(206)
        return self._control.verdicts.get(invoice["nNF"], status(100))

    def _qr_code_holds(self, qr_code, key):
        """Version 2: the parameters end in the code's identifier and the SHA-1 of all before it plus the code."""
        if not self._control.security_codes:
            return True
        parameters, _, digest = qr_code.partition("?p=")[2].rpartition("|")
        identifier = parameters.rpartition("|")[2]
        code = self._control.security_codes.get(int(identifier)) if identifier.isdigit() else None
        expected = code and hashlib.sha1((parameters + code).encode()).hexdigest().upper()
        return parameters.startswith(f"{key}|2|") and digest == expected

    def _receipt(self, call):
        number = call.request["nRec"]
        receipt = self._receipts.get(number)
        verdict, protocols = call.refusal or status(106), ""
        if receipt and not call.refusal:
            verdict, protocols = (status(105), "") if receipt[0] > 0 else (status(104), receipt[1])
            receipt[0] -= 1
        content = fields(tpAmb=call.office.environment, verAplic=APPLICATION, nRec=number)
        content += fields(cStat=verdict[0], xMotivo=verdict[1]) + call.state() + fields(dhRecbto=now())
        return "retConsReciNFe", content + protocols

    def _situation(self, call):
        key = call.request["chNFe"]
        invoice = self._invoices.get(key)
        verdict, history = call.refusal or status(217), ""
        if invoice and not call.refusal:
            verdict = status(101) if invoice.cancelled else invoice.verdict
            history = invoice.protocol + "".join(invoice.events.values())
        return "retConsSitNFe", call.head(verdict) + call.state() + fields(dhRecbto=now(), chNFe=key) + history

    # Disabling

    def _disabling(self, call):
        request = call.request
        verdict, number = (call.refusal, None) if call.refusal else self._disable(call)
        content = call.head(verdict) + call.state()
        if number:
            content += fields(**{name: request[name] for name in ("ano", "CNPJ", "mod", "serie", "nNFIni", "nNFFin")})
        return "retInutNFe", group("infInut", content + fields(dhRecbto=now(), nProt=number))

    def _disable(self, call):
        request = call.request
        series = (request["CNPJ"], request["mod"], int(request["serie"]))
        first, last = int(request["nNFIni"]), int(request["nNFFin"])
        ranges = self._disabled.setdefault(series, {})
        if not (self._judges.verified("infInut", [request.text])[0] and request.signs("infInut")):
            return status(297), None
        if (first, last) in ranges:
            return status(563), ranges[first, last]
        if any(first <= number <= last for number in self._used.get(series, {})):
            return status(241), None
        ranges[first, last] = self._new_number(call.office)
        return status(102), ranges[first, last]

    # Events

    def _events(self, call):
        results = ""
        if not call.refusal:
            events = call.request.parts("evento")
            signatures = self._judges.verified("infEvento", [event.text for event in events])
            results = "".join(self._register(call, *pair) for pair in zip(events, signatures))
        head = call.head(call.refusal or status(128), call.office.state)
        return "retEnvEvento", fields(idLote=call.request["idLote"]) + head + results

    def _register(self, call, event, verified):
        key, kind, sequence = event["chNFe"], event["tpEvento"], event["nSeqEvento"]
        verdict = self._judge_event(event, verified)
        number = self._new_number(call.office) if verdict[0] == 135 else None
        content = call.head(verdict, event["cOrgao"]) + fields(chNFe=key, tpEvento=kind, xEvento=event["descEvento"])
        content += fields(nSeqEvento=sequence, dhRegEvento=now(), nProt=number)
        result = group("retEvento", group("infEvento", content), versao="1.00")
        if number:
            processed = message("procEventoNFe", "1.00", event.text + result)
            self._invoices[key].events[kind, sequence] = processed
            summary = fields(cOrgao=event["cOrgao"], CNPJ=event["CNPJ"], chNFe=key, dhEvento=event["dhEvento"])
            summary += fields(tpEvento=kind, nSeqEvento=sequence, xEvento=event["descEvento"])
            summary += fields(dhRecbto=now(), nProt=number)
            self._distributed.append((key, "resEvento_v1.01.xsd", message("resEvento", "1.01", summary)))
            self._distributed.append((key, "procEventoNFe_v1.00.xsd", processed))
        return result

    def _judge_event(self, event, verified):
        kind = event["tpEvento"]
        invoice = self._invoices.get(event["chNFe"])
        if not (verified and event.signs("infEvento")):
            return status(297)
        if error := self._judges.schema_error(f"e{kind}_v1.00.xsd", [part.text for part in event.parts("detEvento")]):
            return status(493, error)
        if not invoice:
            return status(494)
        if (kind, event["nSeqEvento"]) in invoice.events:
            return status(573)
        if invoice.cancelled or invoice.verdict[0] in DENIED:
            return status(580)
        if kind in CANCELLATIONS and event["nProt"] != invoice.number:
            return status(222)
        return status(135)

    # Queries

    def _distribution(self, call):
        """Whoever asks is given everything: a summary and the whole of each invoice and event."""
        request = call.request
        found = list(enumerate([] if call.refusal else self._distributed, 1))
        if request["chNFe"]:
            found = [(nsu, entry) for nsu, entry in found if entry[0] == request["chNFe"]]
        elif request["NSU"]:
            found = [(nsu, entry) for nsu, entry in found if nsu == int(request["NSU"])]
        else:
            found = [(nsu, entry) for nsu, entry in found if nsu > int(request["ultNSU"])][:50]

        newest = len(self._distributed)
        content = call.head(call.refusal or status(138 if found else 137))
        content += fields(dhResp=now(), ultNSU=f"{found[-1][0] if found else newest:015}", maxNSU=f"{newest:015}")
        def pack(nsu, text):
            packed = gzip.compress(text.encode())
            return base64.b64encode(packed[: len(packed) // 2] if nsu in self._control.damaged else packed).decode()

        def label(nsu, schema):
            nsu, schema = self._control.labels.get(nsu, (f"{nsu:015}", schema))
            return {"NSU": nsu, "schema": schema}

        packed = "".join(group("docZip", pack(nsu, text), **label(nsu, schema)) for nsu, (_, schema, text) in found)
        return "retDistDFeInt", content + (packed and group("loteDistDFeInt", packed))

    def _registry(self, call):
        """Every taxpayer is known, and is the same company."""
        request = call.request
        code, reason = call.refusal or status(111)
        asked = {name: request[name] for name in ("UF", "IE", "CNPJ", "CPF") if request[name]}
        content = fields(verAplic=APPLICATION, cStat=code, xMotivo=reason, **asked, dhCons=now()) + call.state()
        if not call.refusal:
            record = fields(IE=request["IE"] or "110042490114", CNPJ=request["CNPJ"] or call.cnpj, UF=request["UF"])
            record += fields(cSit=1, indCredNFe=1, indCredCTe=4, xNome="Comércio de Teste & Cia")
            content += group("infCad", record)
        return "retConsCad", group("infCons", content)

    def _security_codes(self, call):
        codes = self._control.security_codes
        operation = call.request["indOp"]
        if call.refusal:
            verdict = call.refusal
        elif operation == "2":
            identifier = max(codes, default=0) + 1
            codes[identifier] = hashlib.sha1(self._new_number(call.office).encode()).hexdigest()[:16].upper()
            verdict = 152, "CSC gerado"
        elif operation == "3":
            identifier = int(call.request["idCsc"])
            verdict = 804, "Rejeição: O CSC e o identificador informado não possuem correspondência"
            if codes.get(identifier) == call.request["codigoCsc"]:
                del codes[identifier]
                verdict = 153, "CSC revogado"
        else:
            verdict = (150, "Consulta de CSC com CSC ativo") if codes else (151, "Consulta de CSC sem CSC ativo")
        content = fields(tpAmb=call.office.environment, indOp=operation, cStat=verdict[0], xMotivo=verdict[1])
        listed = "".join(group("dadosCsc", fields(idCsc=f"{key:06}", codigoCsc=code)) for key, code in codes.items())
        return "retAdmCscNFCe", content + listed
