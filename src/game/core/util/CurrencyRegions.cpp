#include "game/core/util/CurrencyRegions.h"

namespace game {

namespace {

// One row per specific culture, sorted by culture name (shown in the comments where
// the language matters for the sign).
constexpr CurrencyRegion REGIONS[] = {
    {"ZA", "ZAR", "R"},                 // af-ZA
    {"ET", "ETB", "ብር"},                // am-ET
    {"AE", "AED", "د.إ.‏"},             // ar-AE
    {"BH", "BHD", "د.ب.‏"},             // ar-BH
    {"DZ", "DZD", "د.ج.‏"},             // ar-DZ
    {"EG", "EGP", "ج.م.‏"},             // ar-EG
    {"IQ", "IQD", "د.ع.‏"},             // ar-IQ
    {"JO", "JOD", "د.أ.‏"},             // ar-JO
    {"KW", "KWD", "د.ك.‏"},             // ar-KW
    {"LB", "LBP", "ل.ل.‏"},             // ar-LB
    {"LY", "LYD", "د.ل.‏"},             // ar-LY
    {"MA", "MAD", "د.م.‏"},             // ar-MA
    {"MR", "MRU", "أ.م."},              // ar-MR
    {"OM", "OMR", "ر.ع.‏"},             // ar-OM
    {"QA", "QAR", "ر.ق.‏"},             // ar-QA
    {"SA", "SAR", "ر.س.‏"},             // ar-SA
    {"SD", "SDG", "ج.س."},              // ar-SD
    {"SY", "SYP", "ل.س.‏"},             // ar-SY
    {"TN", "TND", "د.ت.‏"},             // ar-TN
    {"YE", "YER", "ر.ي.‏"},             // ar-YE
    {"AZ", "AZN", "₼"},                 // az-Cyrl-AZ, az-Latn-AZ
    {"BY", "BYN", "Br"},                // be-BY
    {"BG", "BGN", "лв."},               // bg-BG
    {"BD", "BDT", "৳"},                 // bn-BD
    {"BA", "BAM", "KM"},                // bs-Latn-BA
    {"ES", "EUR", "€"},                 // ca-ES
    {"CZ", "CZK", "Kč"},                // cs-CZ
    {"DK", "DKK", "kr."},               // da-DK
    {"AT", "EUR", "€"},                 // de-AT
    {"CH", "CHF", "CHF"},               // de-CH
    {"DE", "EUR", "€"},                 // de-DE
    {"LI", "CHF", "CHF"},               // de-LI
    {"LU", "EUR", "€"},                 // de-LU
    {"MV", "MVR", "ރ."},                // dv-MV
    {"GR", "EUR", "€"},                 // el-GR
    {"AU", "AUD", "$"},                 // en-AU
    {"BZ", "BZD", "$"},                 // en-BZ
    {"CA", "CAD", "$"},                 // en-CA
    {"GB", "GBP", "£"},                 // en-GB
    {"GH", "GHS", "GH₵"},               // en-GH
    {"IE", "EUR", "€"},                 // en-IE
    {"IN", "INR", "₹"},                 // en-IN
    {"JM", "JMD", "$"},                 // en-JM
    {"KE", "KES", "Ksh"},               // en-KE
    {"MY", "MYR", "RM"},                // en-MY
    {"NG", "NGN", "₦"},                 // en-NG
    {"NZ", "NZD", "$"},                 // en-NZ
    {"PH", "PHP", "₱"},                 // en-PH
    {"PK", "PKR", "Rs"},                // en-PK
    {"SG", "SGD", "$"},                 // en-SG
    {"TT", "TTD", "$"},                 // en-TT
    {"TZ", "TZS", "TSh"},               // en-TZ
    {"UG", "UGX", "USh"},               // en-UG
    {"US", "USD", "$"},                 // en-US
    {"ZW", "USD", "US$"},               // en-ZW
    {"AR", "ARS", "$"},                 // es-AR
    {"BO", "BOB", "Bs"},                // es-BO
    {"CL", "CLP", "$"},                 // es-CL
    {"CO", "COP", "$"},                 // es-CO
    {"CR", "CRC", "₡"},                 // es-CR
    {"CU", "CUP", "$"},                 // es-CU
    {"DO", "DOP", "RD$"},               // es-DO
    {"EC", "USD", "$"},                 // es-EC
    {"GT", "GTQ", "Q"},                 // es-GT
    {"HN", "HNL", "L"},                 // es-HN
    {"MX", "MXN", "$"},                 // es-MX
    {"NI", "NIO", "C$"},                // es-NI
    {"PA", "PAB", "B/."},               // es-PA
    {"PE", "PEN", "S/"},                // es-PE
    {"PR", "USD", "$"},                 // es-PR
    {"PY", "PYG", "₲"},                 // es-PY
    {"SV", "USD", "$"},                 // es-SV
    {"UY", "UYU", "$"},                 // es-UY
    {"VE", "VES", "Bs.S"},              // es-VE
    {"EE", "EUR", "€"},                 // et-EE
    {"IR", "IRR", "ریال"},              // fa-IR
    {"FI", "EUR", "€"},                 // fi-FI
    {"FO", "DKK", "kr"},                // fo-FO
    {"BE", "EUR", "€"},                 // fr-BE
    {"FR", "EUR", "€"},                 // fr-FR
    {"MC", "EUR", "€"},                 // fr-MC
    {"SN", "XOF", "F CFA"},             // fr-SN
    {"IL", "ILS", "₪"},                 // he-IL
    {"HR", "EUR", "€"},                 // hr-HR
    {"HU", "HUF", "Ft"},                // hu-HU
    {"AM", "AMD", "֏"},                 // hy-AM
    {"ID", "IDR", "Rp"},                // id-ID
    {"IS", "ISK", "kr"},                // is-IS
    {"IT", "EUR", "€"},                 // it-IT
    {"JP", "JPY", "￥"},                // ja-JP
    {"GE", "GEL", "₾"},                 // ka-GE
    {"KZ", "KZT", "₸"},                 // kk-KZ
    {"KH", "KHR", "៛"},                 // km-KH
    {"KR", "KRW", "₩"},                 // ko-KR
    {"KG", "KGS", "сом"},               // ky-KG
    {"LA", "LAK", "₭"},                 // lo-LA
    {"LT", "EUR", "€"},                 // lt-LT
    {"LV", "EUR", "€"},                 // lv-LV
    {"MK", "MKD", "ден."},              // mk-MK
    {"MN", "MNT", "₮"},                 // mn-MN
    {"BN", "BND", "$"},                 // ms-BN
    {"MT", "EUR", "€"},                 // mt-MT
    {"MM", "MMK", "K"},                 // my-MM
    {"NO", "NOK", "kr"},                // nb-NO
    {"NP", "NPR", "नेरू"},              // ne-NP
    {"AW", "AWG", "Afl."},              // nl-AW
    {"CW", "ANG", "NAf."},              // nl-CW
    {"NL", "EUR", "€"},                 // nl-NL
    {"SR", "SRD", "$"},                 // nl-SR
    {"PL", "PLN", "zł"},                // pl-PL
    {"AF", "AFN", "؋"},                 // ps-AF
    {"AO", "AOA", "Kz"},                // pt-AO
    {"BR", "BRL", "R$"},                // pt-BR
    {"MZ", "MZN", "MTn"},               // pt-MZ
    {"PT", "EUR", "€"},                 // pt-PT
    {"MD", "MDL", "L"},                 // ro-MD
    {"RO", "RON", "RON"},               // ro-RO
    {"RU", "RUB", "₽"},                 // ru-RU
    {"RW", "RWF", "RF"},                // rw-RW
    {"LK", "LKR", "රු."},               // si-LK
    {"SK", "EUR", "€"},                 // sk-SK
    {"SI", "EUR", "€"},                 // sl-SI
    {"SO", "SOS", "S"},                 // so-SO
    {"AL", "ALL", "Lekë"},              // sq-AL
    {"ME", "EUR", "€"},                 // sr-Latn-ME
    {"RS", "RSD", "RSD"},               // sr-Latn-RS
    {"SE", "SEK", "kr"},                // sv-SE
    {"TJ", "TJS", "сом."},              // tg-TJ
    {"TH", "THB", "฿"},                 // th-TH
    {"TM", "TMT", "TMT"},               // tk-TM
    {"TR", "TRY", "₺"},                 // tr-TR
    {"UA", "UAH", "₴"},                 // uk-UA
    {"UZ", "UZS", "сўм"},               // uz-Cyrl-UZ
    {"VN", "VND", "₫"},                 // vi-VN
    {"CN", "CNY", "¥"},                 // zh-CN
    {"HK", "HKD", "HK$"},               // zh-HK
    {"MO", "MOP", "MOP$"},              // zh-MO
    {"TW", "TWD", "$"},                 // zh-TW
};

} // namespace

std::span<const CurrencyRegion> CurrencyRegions() { return REGIONS; }

} // namespace game
