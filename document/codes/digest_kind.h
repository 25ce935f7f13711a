/*
 * Names digest algorithms, from MD2 to SHA-512, without codes or conversions.
 */
#pragma once

namespace orsel {

enum class TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };

}  // namespace orsel
