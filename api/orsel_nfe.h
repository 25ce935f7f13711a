/* Orsel.NFe: issues Brazilian electronic invoices, the NF-e (model 55) and the NFC-e (model 65). C99 and C++.
 *
 * THE WAY OF AN INVOICE
 *   Inicializar; Identificador, Emitente, Destinatario; for each item Produto and then its taxes; TotalICMS, Transp
 *   and the other groups; Enviar; GetRetorno. Each invoice begins with a new call of Inicializar. Arguments carry the
 *   names of the national layout's elements, and the caller does the sums.
 *
 * TEXT GOING IN
 *   NUL-terminated, in the ANSI code page: the system's on Windows, Windows-1252 elsewhere. NOT UTF-8. The one
 *   exception is an XML argument. One whose declaration names ISO-8859-1 or Windows-1252 is ANSI, unless a UTF-8
 *   byte-order mark comes first; any other, declared in another encoding or in none, is UTF-8 when its bytes are valid
 *   UTF-8 and ANSI when they are not. A UTF-8 byte-order mark is dropped. A null pointer is an empty text. Codes and
 * names are compared exactly, letter case included.
 *
 * TEXT COMING OUT
 *   OrselText is NUL-terminated UTF-16 in 16-bit units, which is not wchar_t on Linux. The three printing functions
 *   answer in ANSI instead. In XML, alone or as a field of a record, each unit stands for one byte of the UTF-8
 *   document: convert it to the ANSI code page (with 81, 8D, 8F, 90 and 9D mapped to themselves) to get the exact
 *   signed bytes. A record is a text whose fields are separated by "|". Nothing is escaped, and reasons, log lines and
 *   XML (the QR code) can hold "|" too, so split no further than you need.
 *   The library owns every result. It stays valid until the next call of ANY function: copy what you keep.
 *
 * NUMBERS AND DATES
 *   Money, quantities and rates are kept with four decimals, rounded half to even; unit prices are kept as given.
 *   Dates are texts in the user's formats on Windows, and "dd/mm/yyyy" with an optional " hh:nn:ss" elsewhere. An
 *   empty text is not a date; the empty date is 30/12/1899. Times are the host's wall clock and are stamped with its
 *   UTC offset, so the host must run in the issuer's time zone.
 *
 * FAILURES
 *   No exception or signal leaves the library. Messages are in Portuguese. Each function fails in one of these ways:
 *     last error    false or 0, and GetUltimoErro has the message. This is the way unless another is stated.
 *     error record  a record that begins with "ER|" or "0|", followed by the message.
 *     bare message  the message in place of the result.
 *     message box   a modal window on Windows; elsewhere a line on standard error, which never blocks.
 *   GetXML and the functions that build or print fail with "Nenhuma NF ativa." when there is no current invoice; the
 *   others fail with "Biblioteca não inicializada." before the first Inicializar. A code that is not listed and that
 *   the layout does not know fails the call, unless a fallback is stated; an empty code leaves the field as it is, but
 *   fails Pagamento and EventoNFe, which add or send nothing then. A failed call keeps what it had written so far, an
 *   added item included: start the invoice again.
 *
 * THE CURRENT INVOICE
 *   Inicializar makes it. AssinarXML, ConsultarXMLNFe, CartaCorrecao, CancelarNFe, InutilizarNumeracao and EventoNFe
 *   DISCARD it, also when they fail: print first, and call Inicializar before building the next.
 *
 * ON WINDOWS
 *   Once loaded, the DLL stays until the process ends, and so does its state: FreeLibrary is allowed and does nothing.
 *
 * THREADS
 *   There is one state for the whole process and no lock: call from one thread at a time.
 *
 * Arguments named `unused` are never read. Each takes one 32-bit position; pass 0. */
#ifndef ORSEL_NFE_H
#define ORSEL_NFE_H

#include <stdint.h>

#ifdef _WIN32
#define ORSEL_CALL __stdcall
#ifdef ORSEL_NFE_BUILDING
#define ORSEL_API __declspec(dllexport)
#else
#define ORSEL_API __declspec(dllimport)
#endif
#else
#define ORSEL_CALL
#define ORSEL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t OrselBool; /* 1 or 0; only this one byte of the result is defined */
typedef const uint16_t* OrselText;

/* ---- Setting up ------------------------------------------------------------------------------------------------- */

/* Configures the library and starts an empty current invoice.
 *
 * numeroSerie  the signing certificate's serial number, in hexadecimal. It is looked up in the user's personal store on
 *              Windows, and elsewhere among the PKCS#12 files of $ORSEL_NFE_CERT_DIR/My.
 * uf           the issuer's state, "SP". Anything else leaves the state as it was, at first "SP".
 * ambiente     2 homologation. ANY OTHER VALUE IS PRODUCTION.
 * idCSC, csc   the NFC-e security code and its identifier; empty for an NF-e.
 *
 * The working folder at this moment becomes the base for Schemas/NFe, which must hold the authority's schema files,
 * and for what the library stores: NFe/Autorizados, NFe/Eventos and NFe/Inutilizados, each split by CNPJ, model and
 * month, and the exchanged messages in NFe/Docs. A working folder that no longer exists fails the call, which then
 * changes nothing. A request times out after 15 seconds. */
ORSEL_API OrselBool ORSEL_CALL Inicializar(const char* numeroSerie, const char* uf, const char* unused1,
                                           int32_t ambiente, const char* idCSC, const char* csc, int32_t unused2);

/* After Inicializar, and kept over later ones:
 *   "SenhaCertificado"  the certificate's password or PIN. Answers "OK".
 *   "ValidarDigest"     "1" (the default) accepts only a protocol whose digest is the invoice's; any other value
 *                       switches that check off. Answers a NULL POINTER.
 * Any other name answers a message. A failure answers an empty text and sets the last error. */
ORSEL_API OrselText ORSEL_CALL InformarParametro(const char* nome, const char* valor);

/* The message of the latest failure. A success does not clear it, so read it only after a false or 0. */
ORSEL_API OrselText ORSEL_CALL GetUltimoErro(void);

/* ---- Building the invoice --------------------------------------------------------------------------------------- */

/* Identification. `mod` also becomes the library's model, at first 55, and outlasts Inicializar. That decides whom
 * StatusServico asks, whether Enviar is synchronous and in which folder events are stored.
 *
 * cNF       0 draws a random code.
 * indPag    0 at once, 1 in instalments, 9 not stated; any other is "other".
 * mod       65 NFC-e, 55 NF-e.
 * tpNF      0 entry; any other is exit.
 * idDest    1 within the state, 2 interstate, 3 abroad.
 * tpImp     0 none, 1 portrait, 2 landscape, 3 simplified, 4 NFC-e, 5 electronic message.
 * tpEmis    1 normal, 2 FS-IA, 3 SCAN, 4 EPEC, 5 FS-DA, 6 SVC-AN, 7 SVC-RS, 9 off-line NFC-e. It only marks the
 *           invoice: Enviar always goes to the state's usual authority, NEVER to an SVC.
 * tpAmb     1 production; any other is homologation.
 * finNFe    1 normal, 2 complement, 3 adjustment, 4 return.
 * indFinal  0 no, 1 final consumer.
 * indPres   0 not applicable, 1 in person, 2 internet, 3 telephone, 4 home delivery, 5 in person elsewhere, 9 other.
 * dhSaiEnt  must be a date also for an NFC-e, which does not carry it.
 * verProc   empty gives "OrselNFe".
 * dhCont    is read only when xJust is not empty.
 *
 * EACH CALL ADDS A PAYMENT of zero: "no payment" (90) for an NF-e, cash for an NFC-e. TotalICMS gives that cash payment
 * the invoice's total when it is still the only one, so call Pagamento BEFORE TotalICMS, or not at all. */
ORSEL_API OrselBool ORSEL_CALL Identificador(int32_t cUF, int32_t cNF, int32_t indPag, int32_t mod, int32_t serie,
                                             int32_t nNF, int32_t tpNF, int32_t idDest, int32_t tpImp, int32_t tpEmis,
                                             int32_t unused1, int32_t tpAmb, int32_t finNFe, int32_t indFinal,
                                             int32_t indPres, int32_t unused2, const char* natOp, const char* dhEmi,
                                             const char* dhSaiEnt, const char* cMunFG, int32_t unused3,
                                             const char* verProc, const char* dhCont, const char* xJust);

/* The issuer. cMun, CEP and cPais must be integers, without punctuation.
 * CRT  "1" Simples Nacional, "2" Simples above the revenue limit, "3" normal; a leading zero is allowed. */
ORSEL_API OrselBool ORSEL_CALL Emitente(const char* CNPJCPF, const char* xNome, const char* xFant, const char* xLgr,
                                        const char* nro, const char* xCpl, const char* xBairro, const char* cMun,
                                        const char* xMun, const char* UF, const char* CEP, const char* cPais,
                                        const char* xPais, const char* fone, const char* IE, const char* IEST,
                                        const char* unused1, const char* unused2, const char* CRT);

/* The recipient.
 * indIEDest  "1" contributor, "2" exempt, "9" not a contributor; any other is "1".
 * cPais      0 is Brazil, like 1058. */
ORSEL_API OrselBool ORSEL_CALL Destinatario(const char* CNPJCPF, const char* idEstrangeiro, const char* xNome,
                                            const char* xLgr, const char* nro, const char* xCpl, const char* xBairro,
                                            const char* xMun, const char* UF, const char* xPais, const char* fone,
                                            const char* indIEDest, const char* IE, const char* ISUF, const char* IM,
                                            const char* email, int32_t cMun, int32_t CEP, int32_t cPais);

/* Where the goods are delivered, and where they are picked up. */
ORSEL_API OrselBool ORSEL_CALL LocalEntrega(const char* CNPJCPF, const char* xLgr, const char* nro, const char* xCpl,
                                            const char* xBairro, int32_t cMun, const char* xMun, const char* UF);
ORSEL_API OrselBool ORSEL_CALL LocalRetirada(const char* CNPJCPF, const char* xLgr, const char* nro, const char* xCpl,
                                             const char* xBairro, int32_t cMun, const char* xMun, const char* UF);

/* Adds a reference. With `tipo` "NFe" it refers to that access key; with any other an EMPTY reference is added, which
 * the schema rejects. */
ORSEL_API OrselBool ORSEL_CALL DocumentoReferenciado(const char* tipo, const char* chave);

/* Adds a reference to an NF-e. */
ORSEL_API OrselBool ORSEL_CALL NFRefNFe(const char* refNFe);

/* Adds a reference to a rural producer's invoice. */
ORSEL_API OrselBool ORSEL_CALL NFRefProd(const char* AAMM, const char* CNPJCPF, const char* IE, const char* mod,
                                         int32_t cUF, int32_t serie, int32_t nNF);

/* Adds an item. Number the items 1, 2, 3 as they are added.
 *
 * indTot    1 the item counts in the total, 0 it does not.
 * cProdANP  an integer makes the item a fuel, with UFCons, CODIF, qTemp and descANP. qTemp is a number in the user's
 *           formats, and 0 when it is none. Every fuel gets the FIXED values pGLP 100 and vPart 10. */
ORSEL_API OrselBool ORSEL_CALL Produto(const char* cProd, const char* cEAN, const char* xProd, const char* NCM,
                                       int32_t unused1, const char* EXTIPI, const char* uCom, const char* cEANTrib,
                                       const char* uTrib, int32_t unused2, int32_t unused3, int32_t unused4,
                                       int32_t unused5, int32_t unused6, int32_t unused7, int32_t CFOP, int32_t indTot,
                                       int32_t nItem, double qCom, double vUnCom, double vProd, double qTrib,
                                       double vUnTrib, double vFrete, double vSeg, double vDesc, double vOutro,
                                       const char* cProdANP, const char* UFCons, const char* CODIF, const char* qTemp,
                                       const char* CEST, const char* descANP);

/* ICMS, PIS, PISST, COFINS and COFINSST look for the item numbered `nItem`, but ONLY when that number is not below the
 * count of items: give each item its taxes before adding the next. An item that is not found gives false WITHOUT a
 * last error. */

/* The item's ICMS and its approximate taxes. Call Emitente first: its CRT decides what `CST` is.
 *
 * orig        "0" to "8".
 * CST         for CRT 1 a CSOSN: "101", "102", "103", "201", "202", "203", "300", "400", "500", "900".
 *             Otherwise "00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90" (a leading zero is allowed),
 *             "P10" and "P90" for shared ICMS, "S41" for passed-on ICMS. Cooking gas (cProdANP 210203001) is then
 *             always CST 60.
 * modBC       0 to 5, the code of both modBC and modBCST; 4 and 5 exist only for modBCST.
 * motDesICMS  the layout's code; 0 for none. */
ORSEL_API OrselBool ORSEL_CALL ICMS(const char* orig, const char* CST, int32_t unused1, int32_t nItem, int32_t modBC,
                                    int32_t unused2, int32_t motDesICMS, double pRedBC, double vBC, double pICMS,
                                    double vICMS, double pMVAST, double pRedBCST, double vBCST, double pICMSST,
                                    double vICMSST, int32_t unused3, int32_t unused4, int32_t unused5, int32_t unused6,
                                    int32_t unused7, int32_t unused8, int32_t unused9, int32_t unused10,
                                    int32_t unused11, int32_t unused12, double pCredSN, double vCredICMSSN,
                                    int32_t unused13, int32_t unused14, int32_t unused15, int32_t unused16,
                                    int32_t unused17, int32_t unused18, int32_t unused19, int32_t unused20,
                                    double vTotTrib);

/* The destination state's share, for the LAST item. It is stored only for a final consumer in another state of Brazil;
 * otherwise the call does nothing and is true. Fails with a message box and false. */
ORSEL_API OrselBool ORSEL_CALL ICMSUFDest(double vBCUFDest, double pFCPUFDest, double pICMSUFDest, double pICMSInter,
                                          double pICMSInterPart, double vFCPUFDest, double vICMSUFDest,
                                          double vICMSUFRemet);

/* CST is the layout's code in two digits; any other text is "01". */
ORSEL_API OrselBool ORSEL_CALL PIS(int32_t nItem, const char* CST, double vBC, double pPIS, double vPIS, double qBCProd,
                                   double vAliqProd);
ORSEL_API OrselBool ORSEL_CALL COFINS(int32_t nItem, const char* CST, double vBC, double pCOFINS, double vCOFINS,
                                      double qBCProd, double vAliqProd, double vBCProd);

/* The same two under tax substitution. */
ORSEL_API OrselBool ORSEL_CALL PISST(int32_t nItem, double vBC, double pPIS, double vPIS, double qBCProd,
                                     double vAliqProd);
ORSEL_API OrselBool ORSEL_CALL COFINSST(int32_t nItem, double vBC, double pCOFINS, double vCOFINS, double qBCProd,
                                        double vAliqProd);

/* The totals. When the only payment is cash of zero, it becomes vNF. */
ORSEL_API OrselBool ORSEL_CALL TotalICMS(double vBC, double vICMS, double vBCST, double vST, double vProd,
                                         double vFrete, double vSeg, double vDesc, double vII, double vIPI, double vPIS,
                                         double vCOFINS, double vOutro, double vNF, double vTotTrib, int32_t unused1,
                                         int32_t unused2, double vFCPUFDest, double vICMSUFDest, double vICMSUFRemet);

/* The carrier.
 * modFrete  0 paid by the issuer (also when this is never called), 1 by the recipient, 2 by a third party; any other
 *           is "no freight", which an NFC-e needs. */
ORSEL_API OrselBool ORSEL_CALL Transp(const char* CNPJCPF, const char* xNome, const char* IE, const char* xEnder,
                                      const char* xMun, const char* UF, int32_t modFrete);

/* ICMS withheld on the transport. */
ORSEL_API OrselBool ORSEL_CALL RetTransp(double vServ, double vBCRet, double pICMSRet, double vICMSRet, int32_t cMunFG,
                                         const char* CFOP);

/* Sets the vehicle; adds a trailer. */
ORSEL_API OrselBool ORSEL_CALL VeicTransp(const char* placa, const char* UF, const char* RNTC);
ORSEL_API OrselBool ORSEL_CALL Reboque(const char* placa, const char* UF, const char* RNTC);

/* Adds a volume. */
ORSEL_API OrselBool ORSEL_CALL Volumes(int32_t qVol, const char* esp, const char* marca, const char* nVol, double pesoL,
                                       double pesoB);

/* Adds a seal to the volume at that position, counted from 0. Fails when there is no such volume. */
ORSEL_API OrselBool ORSEL_CALL Lacre(const char* nLacre, int32_t volume);

/* Sets the bill; adds an instalment. */
ORSEL_API OrselBool ORSEL_CALL Fatura(const char* nFat, double vOrig, double vDesc, double vLiq);
ORSEL_API OrselBool ORSEL_CALL Duplicata(const char* nDup, const char* dVenc, double vDup);

/* Adds a payment, after the one that Identificador added.
 * tPag  "01" cash, "02" cheque, "03" credit card, "04" debit card, "05" store credit (the zero may be left out),
 *       "10" to "13" vouchers, "14" trade bill, "15" bank slip, "90" no payment, "99" other. Empty adds nothing and
 *       fails. */
ORSEL_API OrselBool ORSEL_CALL Pagamento(const char* tPag, int32_t unused1, int32_t unused2, int32_t unused3,
                                         double vPag);

/* Additional information, for the tax office and for the recipient. */
ORSEL_API OrselBool ORSEL_CALL InfoAdc(const char* infAdFisco, const char* infCpl);

/* Where an export leaves the country. */
ORSEL_API OrselBool ORSEL_CALL Exporta(const char* UFSaidaPais, const char* xLocExporta, const char* xLocDespacho);

/* ---- XML, and the tax authority --------------------------------------------------------------------------------- */

/* Generates the XML, and with it the access key; true also with no invoice. Nothing is validated until Enviar. */
ORSEL_API OrselBool ORSEL_CALL Gerar(void);

/* Generates the current invoice's XML anew and answers it. After Enviar that includes signature and protocol, but the
 * proof to keep, with the authority's own text, is the stored file. Fails with the bare message. */
ORSEL_API OrselText ORSEL_CALL GetXML(void);

/* Reads the first invoice of the XML, GENERATES IT AGAIN, signs and stores it, and answers the signed XML. Elements
 * that the library does not know are dropped; a code that it does not know fails the call. A stored file that already
 * holds a protocol is kept. Enviar can then send the invoice, but it is not the current one: it cannot be printed, and
 * its result comes from ConsultarNFe, not from GetRetorno. Fails with the bare message. */
ORSEL_API OrselText ORSEL_CALL AssinarXML(const char* xml);

/* Signs, stores, validates and sends the invoice as batch `lote`, and waits for the result: an NFC-e synchronously, an
 * NF-e by polling its receipt. True means that the authority gave a protocol, which a DENIAL also has: read GetRetorno.
 * Sending an authorised invoice again is false with the authority's refusal of the duplicate (204), but the invoice
 * keeps its protocol: GetRetorno and a receipt printed next still show the authorisation. An invoice changed after its
 * protocol is another text, which that protocol does not name: it loses the protocol when it is signed, and the stored
 * proof keeps the authorised text.
 *
 * After a lost connection or a time-out the invoice may be authorised all the same. It is stored, signed, before it is
 * sent: ConsultarProcNFe, or later ConsultarXMLNFe with that file, recovers its protocol. */
ORSEL_API OrselBool ORSEL_CALL Enviar(int32_t lote);

/* The current invoice's result:   cStat|xMotivo|nProt|dhRecbto|access key|last log line
 * With no current invoice:        -1|Nenhuma NF ativa||||last log line
 * cStat 100 and 150 are authorised, 110 and 301 to 303 denied; 0 means that the invoice has no result. */
ORSEL_API OrselText ORSEL_CALL GetRetorno(void);

/* cStat|xMotivo|xObs   where 107 means running.   Failure: 0|message| */
ORSEL_API OrselText ORSEL_CALL StatusServico(void);

/* Consults an access key.
 *   cStat|nProt|dhRecbto|XML of the invoice that is loaded, if any.   Failure: 0|message| */
ORSEL_API OrselText ORSEL_CALL ConsultarNFe(const char* chave);

/* Loads the invoices of the XML and consults them. A signed one gets its protocol and is stored.
 *   cStat|nProt|dhRecbto|XML of the first invoice.   Failure: 0|message|| */
ORSEL_API OrselText ORSEL_CALL ConsultarXMLNFe(const char* xml);

/* The same for the invoice that is loaded; read the result with GetRetorno. -1 is SUCCESS, 0 failure. */
ORSEL_API int32_t ORSEL_CALL ConsultarProcNFe(void);

/* Disables a range of numbers. `modelo` ("55" or "65") also becomes the library's model, as in Identificador.
 *   OK|cStat|xMotivo|nProt|XML of the proof|its file|dhRecbto   Failure: ER|message||
 * "OK" means that the authority answered, perhaps with a rejection: only cStat 102 disables. */
ORSEL_API OrselText ORSEL_CALL InutilizarNumeracao(const char* CNPJ, const char* ano, const char* serie,
                                                   const char* modelo, const char* nNFIni, const char* nNFFin,
                                                   const char* xJust);

/* In the records of the three event functions "OK" means that the authority answered. The event is registered only
 * when ITS cStat, the fourth field, is 135, 136 or 155. Failure: ER|message */

/* A correction letter. `xml` is the invoice, against which the key is checked, or empty.
 *   OK|batch cStat|batch xMotivo|event cStat|event xMotivo|event XML */
ORSEL_API OrselText ORSEL_CALL CartaCorrecao(const char* xml, const char* chave, const char* CNPJ,
                                             const char* nSeqEvento, const char* dhEvento, const char* xCorrecao);

/* Cancels the invoice that was authorised under `nProt`.
 *   OK|batch cStat|batch xMotivo|event cStat|event xMotivo|event nProt|event XML */
ORSEL_API OrselText ORSEL_CALL CancelarNFe(const char* chave, const char* CNPJ, const char* dhEvento, const char* xJust,
                                           const char* nProt, int32_t unused);

/* Any event, with the record of CancelarNFe. xJust and nProt may be empty.
 *
 * tipo    "CCe", "teCancelamento", "teManifDestConfirmacao", "teManifDestCiencia", "teManifDestDesconhecimento",
 *         "teManifDestOperNaoRealizada", "teEncerramento", "teEPEC", "teInclusaoCondutor", "teMultiModal",
 *         "teRegistroPassagem", "teRegistroPassagemBRId", "teEPECNFe", "teRegistroCTe",
 *         "teRegistroPassagemNFeCancelado", "teRegistroPassagemNFeRFID", "teCTeCancelado", "teMDFeCancelado",
 *         "teVistoriaSuframa", "tePedProrrog1", "tePedProrrog2", "teCanPedProrrog1", "teCanPedProrrog2",
 *         "teEventoFiscoPP1", "teEventoFiscoPP2", "teEventoFiscoCPP1", "teEventoFiscoCPP2", "teRegistroPassagemNFe",
 *         "teConfInternalizacao", "teCTeAutorizado", "teMDFeAutorizado". Empty sends nothing and fails.
 * cOrgao  empty is the key's state. A recipient's manifestation needs "91". */
ORSEL_API OrselText ORSEL_CALL EventoNFe(const char* chave, const char* CNPJ, const char* dhEvento, const char* xJust,
                                         const char* nProt, const char* tipo, const char* cOrgao);

/* Fetches and stores the documents that concern a party: the one numbered NSU, or with an empty NSU those after ultNSU.
 *   cStat|xMotivo|ultNSU|number of documents
 * A document that cannot be read, or that is not the document its schema names, is counted and stored as it came, as
 * "<NSU>-docZip.xml" among the downloads, and a line of xMotivo names its NSU; the others are read and stored all the
 * same. When its NSU is not a number of up to 15 digits, the file is named by the SHA-1 of the document's element in
 * hexadecimal, and the line names that file. Fails with a message box and the bare message. */
ORSEL_API OrselText ORSEL_CALL DistribuicaoDFe(const char* cUFAutor, const char* CNPJCPF, const char* ultNSU,
                                               const char* NSU);

/* A document of the latest DistribuicaoDFe, counted from 0. Fails with the bare message.
 *   access key|CNPJ or CPF|xNome|IE|tpNF|NSU|date of issue|vNF|1 authorised, 2 denied, 3 cancelled, 4 closed */
ORSEL_API OrselText ORSEL_CALL RetornarDadosDFe(int32_t posicao);

/* Does nothing and answers a NULL POINTER. */
ORSEL_API OrselText ORSEL_CALL DownloadXML(int32_t unused1, int32_t unused2);

/* ---- Printing the current invoice as an NFC-e receipt ----------------------------------------------------------- */

/* These print the invoice as it stands, authorised or not: read GetRetorno first. */

/* On a POS printer. Answers "OK" or "ER|message", in ANSI.
 *
 * modelo        "ppTexto", "ppEscPosEpson", "ppEscBematech", "ppEscDaruma", "ppEscVox" or "ppEscElgin",
 *               "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos".
 * porta         "COM1", "/dev/ttyUSB0", "LPT1", "TCP:host:9100", "RAW:printer name", or a file.
 * velocidade    the serial speed; an integer whatever the port.
 * paginaCodigo  "pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"; empty keeps it, at first 850. */
ORSEL_API const char* ORSEL_CALL ImprimirNFCeESCPOS(const char* modelo, const char* porta, const char* velocidade,
                                                    const char* paginaCodigo);

/* As "<access key>-nfe.pdf" in an existing folder; empty is "pdf" beside the host program. Answers "OK" or the bare
 * message, in ANSI. */
ORSEL_API const char* ORSEL_CALL SalvarDANFE(const char* pasta);

/* Opens it in the system's PDF viewer, from which the user prints, and waits. Answers as SalvarDANFE. */
ORSEL_API const char* ORSEL_CALL ImprimirDANFE(int32_t unused);

/* The query of QR code version 1.00 for an authorised invoice, without its hash; behind the state's address in MT and
 * AM. The QR code that the library itself prints is the one in the signed XML. A failure answers an empty text and
 * sets the last error. */
ORSEL_API OrselText ORSEL_CALL GetURL(const char* idToken);

/* Shows the number in a message box: a check that the host calls the library correctly. */
ORSEL_API OrselBool ORSEL_CALL TesteString(int32_t numero);

#ifdef __cplusplus
}
#endif

#endif
