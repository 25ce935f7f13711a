// The pieces of a command for the integrator. Each writes to a TGerador that outlives it.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/xml/gerador.h"

namespace orsel {

// <Integrador><Identificador/><Componente><Metodo><Parametros> and the closing tags.
class TMetodo {
 public:
  explicit TMetodo(TGerador& gerador) : FGerador(gerador) {}

  bool AdicionarParametros = true;  // false when the caller opens and closes <Parametros>

  void GerarMetodo(int32_t valor, std::string_view componente, std::string_view metodo);
  void FinalizarMetodo();

 private:
  TGerador& FGerador;
};

class TParametro {
 public:
  explicit TParametro(TGerador& gerador) : FGerador(gerador) {}

  // Without `parseTextoXML` the value is XML already.
  void GerarParametro(std::string_view nome, const FieldValue& valor, TzdlTipoCampo tipo = TzdlTipoCampo::tcStr,
                      bool parseTextoXML = true);

 private:
  TGerador& FGerador;
};

class TConstrutor {
 public:
  explicit TConstrutor(TGerador& gerador) : FGerador(gerador) {}

  void GerarConstructor(std::string_view nome, std::string_view valor);

 private:
  TGerador& FGerador;
};

}  // namespace orsel
