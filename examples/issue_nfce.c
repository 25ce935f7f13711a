/* Issues one NFC-e in the homologation environment, and saves its receipt as a PDF.
 *
 *   issue_nfce <certificate serial number> <certificate password> [invoice number]
 *
 * Run it in a folder that holds Schemas/NFe. scripts/demo.sh prepares all that it needs. */
#include <orsel_nfe.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Prints UTF-16 as UTF-8, up to the end of the field. Returns where the next field begins. */
static OrselText PrintField(const char* label, OrselText text, uint16_t separator) {
  fputs(label, stdout);
  for (; *text && *text != separator; ++text) {
    if (*text < 0x80) {
      putchar(*text);
    } else if (*text < 0x800) {
      printf("%c%c", 0xC0 | *text >> 6, 0x80 | (*text & 0x3F));
    } else {
      printf("%c%c%c", 0xE0 | *text >> 12, 0x80 | (*text >> 6 & 0x3F), 0x80 | (*text & 0x3F));
    }
  }
  putchar('\n');
  return *text ? text + 1 : text;
}

static void Check(OrselBool succeeded) {
  if (succeeded) return;
  PrintField("Failed: ", GetUltimoErro(), 0);
  exit(1);
}

static int StartsWith(OrselText text, const char* prefix) {
  for (; *prefix; ++text, ++prefix) {
    if (*text != *prefix) return 0;
  }
  return 1;
}

/* An item of a shop in the Simples Nacional. Each item gets its taxes before the next is added. */
static double AddItem(int number, const char* code, const char* name, const char* ncm, const char* unit,
                      double quantity, double price) {
  const double total = quantity * price;
  Check(Produto(code, "SEM GTIN", name, ncm, 0, "", unit, "SEM GTIN", unit, 0, 0, 0, 0, 0, 0, 5102, 1, number, quantity,
                price, total, quantity, price, 0, 0, 0, 0, "", "", "", "", "", ""));
  Check(ICMS("0", "102", 0, number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
             0, 0, 0, 0, 0));
  return total;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s <certificate serial number> <certificate password> [invoice number]\n", argv[0]);
    return 2;
  }
  const int number = argc > 3 ? atoi(argv[3]) : 1;
  const time_t clock = time(NULL);
  char now[20];
  strftime(now, sizeof now, "%d/%m/%Y %H:%M:%S", localtime(&clock));

  Check(Inicializar(argv[1], "SP", "", 2, "1", "0123456789ABCDEF0123456789ABCDEF", 0));
  InformarParametro("SenhaCertificado", argv[2]);

  /* Texts go in as Windows-1252: \343 is "a" with a tilde. */
  Check(Identificador(35, 0, 0, 65, 1, number, 1, 1, 4, 1, 0, 2, 1, 1, 1, 0, "Venda", now, now, "3550308", 0, "", "",
                      ""));
  Check(Emitente("11222333000181", "Padaria Exemplo Ltda", "Padaria Exemplo", "Avenida Paulista", "1500", "",
                 "Bela Vista", "3550308", "S\343o Paulo", "SP", "01310100", "1058", "BRASIL", "1133334444",
                 "110042490114", "", "", "", "1"));
  double total = AddItem(1, "101", "P\343o de queijo", "19059090", "UN", 4, 3.50);
  total += AddItem(2, "205", "Suco de laranja 500 ml", "20091200", "UN", 2, 9.90);
  total += AddItem(3, "318", "Bolo de milho", "19059090", "KG", 0.5, 42.00);
  Check(TotalICMS(0, 0, 0, 0, total, 0, 0, 0, 0, 0, 0, 0, 0, total, 0, 0, 0, 0, 0, 0)); /* paid in cash */
  Check(Transp("", "", "", "", "", "", 9));

  Check(Enviar(number));

  /* Enviar is true for a denial too. */
  OrselText result = GetRetorno();
  const int authorised = StartsWith(result, "100|") || StartsWith(result, "150|");
  result = PrintField("Status:     ", result, '|');
  result = PrintField("Reason:     ", result, '|');
  result = PrintField("Protocol:   ", result, '|');
  result = PrintField("Received:   ", result, '|');
  PrintField("Access key: ", result, '|');
  if (!authorised) return 1;

  const char* saved = SalvarDANFE(".");
  printf("Receipt:    %s\n", saved);
  return strcmp(saved, "OK") == 0 ? 0 : 1;
}
