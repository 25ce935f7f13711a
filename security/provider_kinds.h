// The choices of TDFeSSL. Configuration files store the ordinals, so the order is fixed.
#pragma once

namespace orsel {

enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy, httpOrsel };
enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2, xsOrsel };
// The configuration's presets of the three kinds above.
enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomPlatformSoap, libWinCrypt, libCustom };

enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };
enum class TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum class TSSLHashOutput { outHexa, outBase64, outBinary };

}  // namespace orsel
