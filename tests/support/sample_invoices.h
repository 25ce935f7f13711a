// Invoices that are right in every respect: no alerts, valid by the authority's schemas, totals that add up.
//
// All are issued in homologation by one company in São Paulo, at the current second of Current<Clock>(), with a fixed
// numeric code. They hold no access key until they are written.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/model/nfe.h"

namespace orsel::test {

inline constexpr char kSampleIssuerCnpj[] = "11222333000181";
inline constexpr char kSampleRecipientCnpj[] = "99999999000191";
inline constexpr char kSampleCpf[] = "52998224725";

// Two items sold to an anonymous consumer for 49.80, paid in cash.
TNFe SampleNFCe(double versao = 4.00);
// Two items sold to a company, taxed as the regime calls for.
TNFe SampleNFe(TzdlCRT regime = TzdlCRT::crtRegimeNormal, double versao = 4.00);
TNFe SampleNFeWithItems(int count, double versao = 4.00);
// Every group of that version but the signature, the protocol and the NFC-e supplement.
TNFe SampleFullNFe(double versao = 4.00);

// Appends an ordinary item. After changing items, SumTotals makes the totals and the last payment agree again.
TDetCollectionItem& AddSampleItem(TNFe& nfe);
void SumTotals(TNFe& nfe);

// The invoice's XML by the default options. An alert fails the test.
std::string WriteInvoice(TNFe& nfe);
// Gives the invoice a signature that has the right form, and nothing else right.
void AddDummySignature(TNFe& nfe);
// The verdict of the authority's schema for the invoice's version on a copy with a dummy signature.
testing::AssertionResult ConformsToLayout(TNFe nfe);

}  // namespace orsel::test
