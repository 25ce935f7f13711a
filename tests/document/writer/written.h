// One run of the invoice writer, in forms that are easy to compare.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/writer/nfe_writer.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "tests/support/environment.h"
#include "tests/support/sample_invoices.h"

namespace orsel::test {

struct Written {
  explicit Written(TNFe& nfe, const TNFeW::TGeradorOpcoes& options = {}) {
    TNFeW writer(nfe);
    writer.Opcoes = options;
    writer.Gerador.Opcoes.FormatoAlerta = "%ID%/%TAG%: %MSG%";
    const bool isValid = writer.GerarXml();
    xml = writer.Gerador.ArquivoFormatoXML;
    alerts = writer.Gerador.ListaDeAlertas;
    EXPECT_EQ(isValid, alerts.empty());
  }

  bool Has(const std::string& tag) const { return Contains(xml, "<" + tag + ">") || Contains(xml, "<" + tag + "/>"); }

  // The content of the first such element, as "group field=value field=value".
  std::string operator[](const std::string& tag) const {
    std::string outline;
    for (const std::string_view piece : Split(TextBetween(xml, "<" + tag + ">", "</" + tag + ">"), '<')) {
      if (piece.empty() || piece.starts_with('/')) continue;
      if (!outline.empty()) outline += ' ';
      outline += piece.ends_with('>') ? std::string(piece.substr(0, piece.size() - 1)) : ReplaceFirst(piece, ">", "=");
    }
    return outline;
  }

  std::string xml;
  std::vector<std::string> alerts;
};

}  // namespace orsel::test
