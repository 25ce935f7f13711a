/*
 * Runs the groups of rules in turn over one Pass, which carries the invoice, the reception and the
 * growing error text, so the order of the calls is the order of the messages.
 */
#include "fiscal/rules/business_rules.h"

#include <fmt/format.h>

#include <utility>

#include "fiscal/rules/rule_groups.h"
#include "foundation/text.h"

namespace orsel {

void rules::Pass::RejectIf(bool fails, std::string_view message) {
  if (fails) errors.append(message).append(kCrLf);
}

void rules::Pass::RejectItemIf(const TProd& prod, bool fails, std::string_view message) {
  if (fails) errors += fmt::format("{} [nItem: {}]{}", message, prod.nItem, kCrLf);
}

std::string BusinessRuleErrors(const TNFe& nfe, const Reception& reception) {
  rules::Pass pass{nfe, reception, {}};
  CheckDocument(pass);
  if (pass.IsNFCe()) CheckNFCe(pass);
  if (pass.IsNFe()) CheckNFe(pass);
  CheckAuthorisedDownloaders(pass);
  for (const TDetCollectionItem& item : nfe.Det) CheckItem(pass, item);
  CheckInterstateDestination(pass);
  CheckTotals(pass);
  CheckPayments(pass);
  // A member of a local is not moved implicitly; without std::move the text would be copied.
  return std::move(pass.errors);
}

}  // namespace orsel
