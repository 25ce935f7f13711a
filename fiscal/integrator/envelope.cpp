#include "fiscal/integrator/envelope.h"

#include <fmt/format.h>

#include "foundation/xml_text.h"

namespace orsel {
namespace {

constexpr int kUnlimited = 1'000'000'000;  // a value may be a whole request or receipt

}  // namespace

void TMetodo::GerarMetodo(int32_t valor, std::string_view componente, std::string_view metodo) {
  FGerador.wGrupo("Integrador");
  {
    const Group identificador(FGerador, "Identificador");
    FGerador.wCampo({TzdlTipoCampo::tcStr, "", "Valor", 1, 99, kRequired}, valor);
  }
  FGerador.wGrupo(fmt::format(R"(Componente Nome="{}")", EscapeXml(componente)));
  FGerador.wGrupo(fmt::format(R"(Metodo Nome="{}")", EscapeXml(metodo)));
  if (AdicionarParametros) FGerador.wGrupo("Parametros");
}

void TMetodo::FinalizarMetodo() {
  if (AdicionarParametros) FGerador.wGrupo("/Parametros");
  FGerador.wGrupo("/Metodo");
  FGerador.wGrupo("/Componente");
  FGerador.wGrupo("/Integrador");
}

void TParametro::GerarParametro(std::string_view nome, const FieldValue& valor, TzdlTipoCampo tipo,
                                bool parseTextoXML) {
  const Group parametro(FGerador, "Parametro");
  FGerador.wCampo({TzdlTipoCampo::tcStr, "", "Nome", 1, 99, kRequired}, nome);
  FGerador.wCampo({tipo, "", "Valor", 1, kUnlimited, kRequired, nome, parseTextoXML}, valor);
}

void TConstrutor::GerarConstructor(std::string_view nome, std::string_view valor) {
  const Group construtor(FGerador, "Construtor");
  const Group parametros(FGerador, "Parametros");
  TParametro(FGerador).GerarParametro(nome, valor);
}

}  // namespace orsel
