// The offset from UTC that every date-time of a document carries from layout 3.10 on.
//
// The writers read one process-wide configuration, to which a component assigns its own before it writes.
#pragma once

#include <string>
#include <string_view>

#include "foundation/date_time.h"

namespace orsel {

enum class TTimeZoneModoDeteccao {
  tzSistema,  // the machine's offset at the moment of the call
  tzZDL,      // the state's offset on that date
  tzManual,   // TimeZoneStr
};

// Safe to read and to assign from several threads.
class TTimeZoneConf {
 public:
  TTimeZoneConf() = default;
  TTimeZoneConf(const TTimeZoneConf& source) { Assign(source); }
  TTimeZoneConf& operator=(const TTimeZoneConf& source) {
    Assign(source);
    return *this;
  }
  void Assign(const TTimeZoneConf& source);

  TTimeZoneModoDeteccao ModoDeteccao() const;
  // Entering the manual mode starts from the machine's offset; leaving it empties TimeZoneStr.
  void SetModoDeteccao(TTimeZoneModoDeteccao value);

  std::string TimeZoneStr() const;
  // Ignored outside the manual mode. A blank value means the machine's offset; one that is not of the form "-03:00"
  // raises std::runtime_error and changes nothing.
  void SetTimeZoneStr(std::string_view value);

 private:
  TTimeZoneModoDeteccao FModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
  std::string FTimeZoneStr;
};

TTimeZoneConf& TimeZoneConfInstance();

// "-03:00", by the process-wide configuration. An unknown state gets Brasília's standard time.
std::string TimeZoneOffset(std::string_view uf, DateTime value);
std::string SystemUTCOffset();

// Brazilian summer time, whose last season ended in February 2019. The dates are at midnight.

bool IsDaylightSavingTime(std::string_view uf, DateTime value);
DateTime DaylightSavingStart(int year);
DateTime DaylightSavingEnd(int year);  // of the season that began the year before
DateTime FirstSundayOfMonth(int year, int month);
DateTime ThirdSundayOfMonth(int year, int month);
DateTime CarnivalTuesday(int year);
DateTime EasterSunday(int year);  // for 1900 to 2099

}  // namespace orsel
