// Enumerations that steer writing, reading and printing. They have no codes.
#pragma once

namespace orsel {

// The kind of a field of the XML writer and reader.
enum class TzdlTipoCampo {
  tcStr,
  tcInt,
  tcDat,
  tcDatHor,
  tcEsp,
  tcDe2,
  tcDe3,
  tcDe4,
  tcDe10,
  tcHor,
  tcDe6,
  tcDatCFe,
  tcHorCFe,
  tcDatVcto,
  tcDatHorCFe,
  tcBoolStr,
  tcStrOrig,
  tcNumStr
};

// Which of its two texts the XML writer saves.
enum class TzdlFormatoGravacao { fgXML, fgTXT };

// When the invoice writer emits the signature group.
enum class TzdlTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

// In which environments an optional element is forced.
enum class TForcarGeracaoTag { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

// Whether quantities and unit prices are printed by a count of decimals or by a mask.
enum class TDetFormato { tdetInteger, tdetMascara };

}  // namespace orsel
