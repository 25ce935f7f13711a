// The component's invoices. A reference to one stays valid until it is removed; a position outside the list raises
// EListError. The operations go through the invoices in order and stop at the first exception.
#pragma once

#include <string>
#include <string_view>

#include "fiscal/nota_fiscal.h"
#include "foundation/owning_list.h"
#include "platform/bytes.h"

namespace orsel {

class TNotasFiscais : private OwningList<NotaFiscal> {
 public:
  explicit TNotasFiscais(TVuroNFe& component) : FComponent(component) {}
  TNotasFiscais(const TNotasFiscais&) = delete;
  TNotasFiscais& operator=(const TNotasFiscais&) = delete;

  using OwningList::begin;
  using OwningList::Clear;
  using OwningList::Count;
  using OwningList::Delete;
  using OwningList::empty;
  using OwningList::end;
  using OwningList::Last;
  using OwningList::operator[];

  NotaFiscal& Add() { return New(FComponent); }
  NotaFiscal& Insert(int index) { return OwningList::Insert(index, FComponent); }
  // The first invoice whose NumID is the digits of `key`, or null.
  NotaFiscal* FindByKey(std::string_view key);

  TVuroNFe& VuroNFe() const { return FComponent; }

  void GerarNFe();
  void Assinar();
  void Validar();
  // Checks them all; `erros` gets a line for each failure. False for an empty collection.
  bool VerificarAssinatura(std::string& erros);
  // Checks them all; `erros` gets the ErroRegrasdeNegocios of each that fails. True for an empty collection.
  bool ValidarRegrasdeNegocios(std::string& erros);

  // The DANFE's operations with no invoice named.
  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirResumidoPDF();

  // Adds every invoice of the text, bare or processed; `gerarNFe` writes each again from its model. True when the
  // collection is not empty afterwards.
  bool LoadFromString(std::string_view xml, bool gerarNFe = false);
  bool LoadFromStream(BytesView content, bool gerarNFe = false);
  // A file that holds one invoice becomes its NomeArq.
  bool LoadFromFile(std::string_view fileName, bool gerarNFe = false);

  // Adds one invoice from its INI form, and keeps it even when reading raises.
  bool LoadFromIni(std::string_view iniString);
  // The INI form of the first invoice; empty for an empty collection.
  std::string GerarIni() const;

  // Several invoices take their default names, in the folder of `fileName`.
  bool GravarXML(std::string_view fileName = {});
  // All invoices in one ANSI file, by default "NFe.TXT" in PathSalvar. False for an empty collection.
  bool GravarTXT(std::string_view fileName = {});

 private:
  TVuroNFe& FComponent;
};

}  // namespace orsel
