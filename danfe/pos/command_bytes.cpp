/*
 * Turns sizes into checked command fields and runs the request and answer exchanges that the
 * command sets share, with ReadStatus recording a failure in the status where AskForText lets it
 * reach the caller.
 */
#include "danfe/pos/command_bytes.h"

#include <fmt/format.h>

#include "danfe/pos/pos_printer.h"
#include "platform/code_page.h"

namespace orsel {

Bytes SizeField(size_t size, int fieldBytes) {
  // One byte allows 255 and two allow 65535. fieldBytes must stay below 8, as a shift by 64 bits
  // is undefined.
  const uint64_t limit = (uint64_t{1} << 8 * fieldBytes) - 1;
  if (size > limit) {
    throw EPosPrinterException(fmt::format("Tamanho {} excede o limite do comando da impressora ({})", size, limit));
  }
  return IntToLittleEndianBytes(static_cast<int64_t>(size), fieldBytes);
}

void ReadStatus(TVuroPosPrinter& printer, std::initializer_list<StatusRequest> requests,
                TVuroPosPrinterStatus& status) {
  try {
    printer.Ativar();
    for (const StatusRequest& request : requests) {
      const Bytes answer = printer.TxRx(request.command, request.answerSize);
      if (answer.empty() && request.mayStaySilent) continue;
      if (answer.size() <= request.rules.back().index) return status.Set(TVuroPosTipoStatus::stErroLeitura);
      for (const StatusRule& rule : request.rules) {
        // The whole mask must agree: with mask 0x60, an answer of 0x20 does not count as set.
        if ((answer[rule.index] & rule.mask) == (rule.whenSet ? rule.mask : 0)) status.Set(rule.member);
      }
    }
  } catch (const std::exception&) {
    // Members set by earlier requests stay in the status.
    status.Set(TVuroPosTipoStatus::stErroLeitura);
  }
}

std::string InfoLine(std::string_view name, BytesView value) { return fmt::format("{}={}\r\n", name, FromAnsi(value)); }

Bytes AskForText(TVuroPosPrinter& printer, BytesView request, uint8_t terminator) {
  return printer.TxRx(request, terminator, TVuroPosPrinter::kAnswerTimeoutMs, true).erase(0, 1);
}

}  // namespace orsel
