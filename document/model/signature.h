// The values of a document's enveloped XML signature, and the Signature element in the fixed form of the national
// layout. Nothing is computed here: the values come from the signing layer or from a signed document.
#pragma once

#include <string>

#include "document/xml/gerador.h"

namespace orsel {

class TLeitor;

struct TSignature {
  TGerador Gerador;
  std::string URI;  // "#" and the Id of the signed element
  std::string DigestValue;
  std::string SignatureValue;
  std::string X509Certificate;

  // These three concern the four values alone.
  void Clear();
  void Assign(const TSignature& source);
  void ReadFrom(const TLeitor& leitor);  // out of its current group

  // Writes the element into Gerador. False when that holds an alert, as it does for any real certificate: the text is
  // longer than the layout's 999 characters, and is written whole.
  bool GerarXML();
  // Appends the element to a document, indented when that is. Its alerts do not reach the document's writer.
  void AppendTo(TGerador& document);
};

}  // namespace orsel
