// What the files of the business-rule check share. Not for use outside this folder.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "document/model/nfe.h"
#include "fiscal/rules/business_rules.h"

namespace orsel::rules {

// One run over one invoice.
struct Pass {
  void RejectIf(bool fails, std::string_view message);
  // The message is followed by the item's number.
  void RejectItemIf(const TProd& prod, bool fails, std::string_view message);

  bool IsNFe() const { return nfe.Ide.modelo == kModelNFe; }
  bool IsNFCe() const { return nfe.Ide.modelo == kModelNFCe; }
  bool FromLayout4() const { return nfe.infNFe.Versao() >= 4.00; }

  const TNFe& nfe;
  const Reception& reception;
  std::string errors;
};

// How far a date may lie from the reception.
inline constexpr std::chrono::days kDateWindow{30};

// The number of digits tells a person's document from a company's.
inline constexpr size_t kCpfDigits = 11;
inline constexpr size_t kCnpjDigits = 14;

// Stands in for the goods code on a service item.
inline constexpr std::string_view kServiceNcm = "00";

inline bool IsImport(const TProd& prod) { return prod.CFOP.starts_with('3'); }

// In the order in which they run.
void CheckDocument(Pass& pass);
void CheckNFCe(Pass& pass);
void CheckNFe(Pass& pass);
void CheckAuthorisedDownloaders(Pass& pass);
void CheckItem(Pass& pass, const TDetCollectionItem& item);
void CheckInterstateDestination(Pass& pass);
void CheckTotals(Pass& pass);
void CheckPayments(Pass& pass);

}  // namespace orsel::rules
