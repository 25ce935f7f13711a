// What the messages of the authority's services have in common.
//
// A request is filled, and GerarXML then leaves its text in Gerador.ArquivoFormatoXML. Bad data is written all the
// same and adds lines to Gerador.ListaDeAlertas, which is never emptied here; the result is true while there are none.
//
// An answer is given to Leitor.SetArquivo, with its entities as they came, and LerXml then fills the object. The result
// is false when the text is no such answer or holds a malformed value; what was read until then stays. Lists are not
// emptied first, so each answer takes a new object.
#pragma once

#include "document/codes/codes.h"
#include "document/xml/gerador.h"
#include "document/xml/leitor.h"
#include "document/xml/namespaces.h"
#include "foundation/owning_list.h"
