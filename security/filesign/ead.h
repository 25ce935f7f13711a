// RSA keys, digests and signatures of files, and the EAD record of fiscal text files: a last line of "EAD" and 256
// hexadecimal digits, the signature by a 1024-bit key of the MD5 of all that comes before it.
//
// Data is given as bytes, as lines (which stand for their ANSI text, each followed by CR LF) or as a file's name. Every
// operation asks the events for its key anew. A key text is PEM, or the XML key file's form.
// Failures raise EVuroEADException, or EFileError for a file that cannot be read or written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/component.h"
#include "security/filesign/ead_exception.h"
#include "security/filesign/rsa_key.h"
#include "security/signed_data.h"

namespace orsel {

// OpenSSL 3 has neither MD2 nor SHA-0 (dgstSHA): they raise.
enum class TVuroEADDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum class TVuroEADDgstOutput { outHexa, outBase64, outBinary };

using TVuroEADGetChave = std::function<void(std::string& chave)>;
using TVuroEADOnProgress = DigestProgress;

struct PemKeyPair {
  std::string ChavePublica;
  std::string ChavePrivada;
};

class TVuroEAD : public TVuroComponent {
 public:
  using Lines = std::span<const std::string>;
  using Output = TVuroEADDgstOutput;

  TVuroEADGetChave OnGetChavePrivada;
  TVuroEADGetChave OnGetChavePublica;
  std::string ChavePrivadaPadrao;  // when OnGetChavePrivada gives none
  TVuroEADOnProgress OnProgress;   // before the first piece of the data, and after each

  int BufferSize() const { return FBufferSize; }
  void SetBufferSize(int value) { FBufferSize = std::max(value, 1024); }
  static std::string OpenSSL_Version();

  // Keys

  static PemKeyPair GerarChaves();  // 1024 bits, as the EAD record needs
  static PemKeyPair LerChavesPFX(BytesView dadosPFX, std::string_view senha);
  static PemKeyPair LerChavesArquivoPFX(std::string_view arquivoPFX, std::string_view senha);
  RsaNumbers CalcularModuloeExpoente() const { return PublicKey().Numbers(); }
  std::string CalcularChavePublica() const { return PrivateKey().PublicPem(); }

  // The public key as the government's validation program (eECFc) wants it.
  std::string GerarXMLeECFc(std::string_view nomeSwHouse) const;
  // Saves that, in ANSI, under the company's name.
  bool GerarXMLeECFc(std::string_view nomeSwHouse, std::string_view diretorio) const;
  static std::string ConverteXMLeECFcParaOpenSSL(std::string_view arquivoXML);

  std::string ConverteChavePublicaParaOpenSSH() const { return PublicKey().OpenSshLine(); }
  static std::string ConverterChavePublicaDeOpenSSH(std::string_view line) {
    return RsaKey::FromOpenSsh(line).PublicPem();
  }

  // Digests and signatures

  std::string CalcularHash(BytesView data, TVuroEADDgst digest, Output output = Output::outHexa) const;
  std::string CalcularHash(Lines lines, TVuroEADDgst digest, Output output = Output::outHexa) const;
  std::string CalcularHashArquivo(std::string_view path, TVuroEADDgst digest, Output output = Output::outHexa) const;
  std::string MD5FromString(std::string_view text) const;  // of its ANSI bytes
  std::string MD5FromFile(std::string_view path) const;

  std::string CalcularAssinatura(BytesView data, TVuroEADDgst digest, Output output = Output::outHexa) const;
  std::string CalcularAssinatura(Lines lines, TVuroEADDgst digest, Output output = Output::outHexa) const;
  std::string CalcularAssinaturaArquivo(std::string_view path, TVuroEADDgst digest,
                                        Output output = Output::outHexa) const;

  bool VerificarAssinatura(BytesView data, BytesView assinatura, TVuroEADDgst digest) const;
  bool VerificarAssinatura(Lines lines, BytesView assinatura, TVuroEADDgst digest) const;

  // EAD records

  // The digits alone.
  std::string CalcularEAD(BytesView data) const { return CalcularAssinatura(data, TVuroEADDgst::dgstMD5); }
  std::string CalcularEAD(Lines lines) const { return CalcularAssinatura(lines, TVuroEADDgst::dgstMD5); }
  std::string CalcularEADArquivo(std::string_view path) const {
    return CalcularAssinaturaArquivo(path, TVuroEADDgst::dgstMD5);
  }
  // Ends the last line if need be, appends the record and returns it. The file is not touched until that is ready.
  std::string AssinarArquivoComEAD(std::string_view path, bool removeEADSeExistir = false) const;

  // These four return the record with the line breaks after it; empty when there is none.
  static std::string LeEAD(BytesView data);
  static std::string LeEADArquivo(std::string_view path);
  static std::string RemoveEAD(Bytes& data);
  static std::string RemoveEADArquivo(std::string_view path);

  // Never false: a record that is missing or wrong raises. Without `ead` it is the one at the end of the data.
  bool VerificarEAD(BytesView data, std::string_view ead = {}) const;
  // Takes the last line out of the list, as the record.
  bool VerificarEAD(std::vector<std::string>& lines) const;
  bool VerificarEADArquivo(std::string_view path) const;

 private:
  RsaKey PrivateKey() const;
  RsaKey PublicKey() const;
  Bytes Digest(const SignedData& data, TVuroEADDgst digest) const;
  Bytes Sign(const SignedData& data, TVuroEADDgst digest, const RsaKey& key) const;
  bool VerifyRecord(SignedData data, std::string_view ead) const;

  int FBufferSize = kDefaultPieceSize;
};

}  // namespace orsel
