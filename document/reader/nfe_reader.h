// Reads the XML of an NF-e or NFC-e, bare or inside an nfeProc, into the model.
//
//   TNFeR reader(nfe);
//   reader.Leitor.SetArquivo(xml);  // or BorrowArquivo
//   reader.LerXml();
//
// Give it the XML with its entities intact: each value is decoded once, comments are ignored, and a CDATA section is
// text whose wrapper only qrCode loses. Element names must have no namespace prefix.
//
// Reading is tolerant and is no validation. The model is not reset: a group that the document lacks stays as it was,
// an element that a group lacks reads as empty, and an element that the model lacks is dropped. Times are taken as
// written, without their UTC offset, and items are numbered by position.
#pragma once

#include <string>
#include <vector>

#include "document/xml/leitor.h"

namespace orsel {

struct TNFe;

// A code that no enumeration has, such as a newer form of payment. The model holds another code in its place.
struct UnknownCode {
  std::string element;
  std::string code;
  int item = 0;  // counted from 1; 0 outside the items

  bool operator==(const UnknownCode&) const = default;
};

class TNFeR {
 public:
  explicit TNFeR(TNFe& nfe) : NFe(nfe) {}

  TLeitor Leitor;
  TNFe& NFe;

  // Always true. Raises std::runtime_error without the Id or the version of infNFe, and EConvertError for a malformed
  // date or number; the model then holds what was read before.
  bool LerXml();

  // Those of the last LerXml, in reading order.
  const std::vector<UnknownCode>& UnknownCodes() const { return FUnknownCodes; }
  // Raises EVuroDFeException, naming the first of them. Call it before signing an invoice that was read: written
  // again, that would no longer say what its author said.
  void RequireKnownCodes() const;

 private:
  std::vector<UnknownCode> FUnknownCodes;
};

}  // namespace orsel
