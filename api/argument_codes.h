// From the hosts' codes to the model's enumerations.
//
// A conversion that takes `current` answers it for an empty text. TPagFromText and TpEventoFromName take none: each
// names a whole payment or event, so to them an empty text is an unknown code. One without a stated fallback accepts
// every code of the layout, and for any other raises EVuroNFeException naming the argument and the code: a guess would
// be signed.
#pragma once

#include <cstdint>
#include <string_view>

#include "danfe/pos/pos_printer.h"
#include "document/codes/codes.h"
#include "document/codes/event_type.h"

namespace orsel::api {

TzdlIndicadorPagamento IndPagFromCode(int32_t code);  // otherwise ipOutras
TzdlTipoNFe TpNFFromCode(int32_t code);               // otherwise tnSaida
TzdlTipoAmbiente TpAmbFromCode(int32_t code);         // otherwise taHomologacao
TzdlModalidadeFrete ModFreteFromCode(int32_t code);   // above 2 mfSemFrete

TzdlTipoEmissao TpEmisFromCode(int32_t code);
TzdlFinalidadeNFe FinNFeFromCode(int32_t code);
TzdlTipoImpressao TpImpFromCode(int32_t code);
TzdlConsumidorFinal IndFinalFromCode(int32_t code);
TzdlDestinoOperacao IdDestFromCode(int32_t code);
TzdlPresencaComprador IndPresFromCode(int32_t code);
TzdlIndicadorTotal IndTotFromCode(int32_t code);
TzdlMotivoDesoneracaoICMS MotDesICMSFromCode(int32_t code);
// One argument feeds both; the two codes that only modBCST has give `current` for modBC.
TzdlDeterminacaoBaseIcms ModBCFromCode(int32_t code, TzdlDeterminacaoBaseIcms current);
TzdlDeterminacaoBaseIcmsST ModBCSTFromCode(int32_t code);

TzdlCRT CRTFromText(std::string_view code, TzdlCRT current);
TzdlCSOSNIcms CSOSNFromText(std::string_view code, TzdlCSOSNIcms current);
TzdlCSTIcms CSTICMSFromText(std::string_view code, TzdlCSTIcms current);
TzdlOrigemMercadoria OrigFromText(std::string_view code, TzdlOrigemMercadoria current);
TzdlFormaPagamento TPagFromText(std::string_view code);

// Otherwise the first member.
inline TzdlCstPis CSTPISFromText(std::string_view code) { return StrToCstPis(code); }
inline TzdlCstCofins CSTCOFINSFromText(std::string_view code) { return StrToCstCofins(code); }
inline TzdlindIEDest IndIEDestFromText(std::string_view code) { return StrToIndIEDest(code); }

TzdlTpEvento TpEventoFromName(std::string_view name);
TVuroPosPrinterModelo PosPrinterModelFromName(std::string_view name, TVuroPosPrinterModelo current);
TVuroPosPaginaCodigo CodePageFromName(std::string_view name, TVuroPosPaginaCodigo current);

}  // namespace orsel::api
