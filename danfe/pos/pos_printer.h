// Prints on thermal receipt printers. Choose Modelo and Porta, call Ativar, and print text written in the tag language
// (RetornarTags lists it): the printer converts it to its code page, replaces each tag by the model's command and sends
// the bytes through its Device.
//
// Text is UTF-8 and is markup; text from outside must have each "<" written as "<ignorar_tags><</ignorar_tags>" and its
// control characters removed. Options that a tag changes stay changed. The printer's own failures raise
// EPosPrinterException, those of pictures EVuroImage, and the device's pass through. One thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "danfe/device/device.h"
#include "danfe/device/printer_hook.h"
#include "danfe/pos/command_set.h"
#include "danfe/pos/pos_types.h"
#include "danfe/pos/tag_processor.h"
#include "foundation/component.h"
#include "platform/bytes.h"

namespace orsel {

// Lines that wait for the next print. An entry may hold several lines.
class PosLineBuffer {
 public:
  explicit PosLineBuffer(std::function<void()> onAdded) : FOnAdded(std::move(onAdded)) {}

  // Prints the buffer when it thereby exceeds the printer's LinhasBuffer.
  void Add(std::string line) {
    FLines.push_back(std::move(line));
    FOnAdded();
  }
  void Clear() { FLines.clear(); }
  // Empties the buffer and returns what it held.
  std::vector<std::string> Take() { return std::exchange(FLines, {}); }
  int Count() const { return static_cast<int>(FLines.size()); }
  const std::vector<std::string>& Lines() const { return FLines; }

 private:
  std::vector<std::string> FLines;
  std::function<void()> FOnAdded;
};

struct PosPrintOptions {
  bool PulaLinha = false;  // a line break after the text
  bool DecodificarTags = true;
  bool CodificarPagina = true;  // false: the text already is bytes for the printer
  int Copias = 1;
};

class TVuroPosPrinter : public TVuroComponent {
 public:
  static constexpr int kAnswerTimeoutMs = 500;

  TVuroPosPrinter();
  ~TVuroPosPrinter() override;

  // Settings

  TVuroPosPrinterModelo Modelo() const { return FModelo; }
  // Another model deactivates the printer and replaces the command set.
  void SetModelo(TVuroPosPrinterModelo model);
  // See TVuroDevice. Cannot change while the port is open.
  const std::string& Porta() const { return Device.Porta(); }
  void SetPorta(std::string_view port) { Device.SetPorta(port); }

  TVuroDevice Device;
  TVuroPosPaginaCodigo PaginaDeCodigo = TVuroPosPaginaCodigo::pc850;
  int ColunasFonteNormal = 48;
  uint8_t EspacoEntreLinhas = 0;  // 0 is the printer's default spacing
  TVuroECFConfigBarras ConfigBarras;
  TVuroConfigQRCode ConfigQRCode;
  TVuroConfigLogo ConfigLogo;
  TVuroConfigGaveta ConfigGaveta;
  TVuroConfigModoPagina ConfigModoPagina;
  int LinhasEntreCupons = 21;  // fed before a cut
  bool CortaPapel = true;      // false: the cut tags only feed
  TVuroPosTipoCorte TipoCorte = TVuroPosTipoCorte::ctTotal;
  int LinhasBuffer = 0;              // when positive, Buffer prints as soon as it holds more lines
  bool ControlePorta = false;        // open and close the port around each send; printing then needs no Ativar
  bool VerificarImpressora = false;  // read the status before each print and refuse on a fault

  // See TVuroTagProcessor.
  bool TraduzirTags() const { return FTagProcessor.TraduzirTags; }
  void SetTraduzirTags(bool on) { FTagProcessor.TraduzirTags = on; }
  bool IgnorarTags() const { return FTagProcessor.IgnorarTags; }
  void SetIgnorarTags(bool on) { FTagProcessor.IgnorarTags = on; }

  std::string ArqLOG;  // empty for no log file
  TVuroGravarLog OnGravarLog;
  // Sees every byte string about to be sent. A handler that sets `handled` has sent it, and the device does not.
  TVuroGravarLog OnEnviarStringDevice;

  // State

  bool Ativo() const { return FAtivo; }
  void SetAtivo(bool active) { active ? Ativar() : Desativar(); }
  void Ativar();
  void Desativar();

  // The command set; valid until Modelo changes.
  TVuroPosPrinterClass& PosPrinter() const { return *FCommands; }
  // Null unless a hook port is in use.
  TVuroPosPrinterHook* Hook() const { return FHook.get(); }
  const std::vector<std::string>& TagsNaoSuportadas() const { return FCommands->TagsNaoSuportadas; }
  bool SupportsTag(std::string_view tag) const;

  // What the tags sent so far have switched on.
  TVuroPosFonte FonteStatus() const { return FState.font; }
  TVuroPosTipoAlinhamento Alinhamento() const { return FState.alignment; }
  bool ModoPagina() const { return FState.pageMode; }
  // Until it is, the initialisation commands go in front of the next bytes sent.
  bool Inicializada() const { return FState.initialised; }

  // Layout

  int Colunas() const;  // in the current font
  int ColunasFonteCondensada() const;
  int ColunasFonteExpandida() const;
  // Between lines of text and dots.
  int CalcularAlturaTexto(int lines) const;
  int CalcularLinhasAltura(int height) const;
  // The dots that a QR code of the text takes at level M. Raises from 600 characters on.
  static int CalcularAlturaQRCodeAlfaNumM(std::string_view data);
  // The markup that selects a region of the page, in dots.
  std::string ConfigurarRegiaoModoPagina(int left, int top, int height, int width) const;

  // Printing

  PosLineBuffer Buffer{[this] { BufferChanged(); }};

  // Prints Buffer and then the text. Buffer is empty afterwards, also on failure.
  void Imprimir(std::string_view text = {}, PosPrintOptions options = {});
  void ImprimirLinha(std::string_view text) { Imprimir(text, {.PulaLinha = true}); }
  // Prints a whole receipt as if its lines stood at the end of Buffer. They never enter it, so LinhasBuffer cannot
  // split the receipt, and a failure leaves nothing of it for the next one.
  void ImprimirLinhas(std::span<const std::string> lines, PosPrintOptions options = {});
  // Prints Buffer and then sends the bytes as they are. So do all the commands below.
  void ImprimirCmd(BytesView command);

  void Inicializar();
  void Reset();
  void Zerar();  // Reset, then Inicializar
  // 0 stands for LinhasEntreCupons.
  void PularLinhas(int lines = 0);
  // Both wait half a second for the mechanism. The cut feeds nothing and disregards CortaPapel.
  void CortarPapel(bool partial = false);
  void AbrirGaveta(int drawer = 1);

  // A "stream" is the content of a monochrome BMP file; a file may be any picture.
  void ImprimirImagemStream(BytesView bmp);
  void ImprimirImagemArquivo(std::string_view path);
  void ImprimirImagemRasterStr(BytesView dots, int width, int height);
  // Key codes and factors are stored in ConfigLogo first; a negative one keeps the stored value.
  void ImprimirLogo(int keyCode1 = -1, int keyCode2 = -1, int factorX = -1, int factorY = -1);
  void GravarLogoStream(BytesView bmp, int keyCode1 = -1, int keyCode2 = -1);
  void GravarLogoArquivo(std::string_view path, int keyCode1 = -1, int keyCode2 = -1);
  void ApagarLogo(int keyCode1 = -1, int keyCode2 = -1);

  std::vector<std::string> RetornarTags(bool includeHelp = true) const {
    return FTagProcessor.RetornarTags(includeHelp);
  }
  // Prints that list in place of whatever Buffer holds.
  void ImprimirTags();

  // Asking the printer, which takes a serial, TCP or hook port. The first two leave Ativo as it was.

  // Repeats while the status cannot be read. On other ports the status is stNaoSerial.
  TVuroPosPrinterStatus LerStatusImpressora(int attempts = 1);
  // "name=value" lines. Raises on other ports.
  std::string LerInfoImpressora();
  // Sends straight to the open device and reads `bytesToRead` bytes or, with `waitForTerminator`, up to the byte of
  // that value.
  Bytes TxRx(BytesView command, uint8_t bytesToRead = 1, int timeoutMs = kAnswerTimeoutMs,
             bool waitForTerminator = false);
  bool CanRead() const { return Device.IsSerialPort() || Device.IsTCPPort() || Device.IsDLLPort(); }

  // With `showControls` the line is bytes, written as ShowControlChars gives them.
  void GravarLog(std::string_view line, bool showControls = false, bool addTime = true) const;

 private:
  // What the physical printer has been told.
  struct State {
    TVuroPosFonte font{TVuroPosTipoFonte::ftNormal};
    TVuroPosTipoAlinhamento alignment = TVuroPosTipoAlinhamento::alEsquerda;
    bool pageMode = false;
    bool initialised = false;
  };

  bool IsLogging() const { return OnGravarLog || !ArqLOG.empty(); }
  void LogBanner(std::string_view action, std::string_view details) const;
  void SetupHook();
  void ReleaseHook();
  void OpenPort();
  void ClosePort();
  void WithOpenPort(const std::function<void()>& action);
  void WhileActive(const std::function<void()>& action);
  void CheckReady();
  void Print(std::span<const std::string> lines, std::string_view text, PosPrintOptions options);
  Bytes EncodeForPrinter(std::string_view text) const;
  Bytes DecodeTags(BytesView text);
  void EnviarStringDevice(BytesView data);
  void BufferChanged();
  void SendReset();
  void ClearFontAttributes();
  void StoreKeyCodes(int keyCode1, int keyCode2);

  // pos_printer_tags.cpp
  void RegisterTags();
  Bytes TranslateTag(std::string_view tag);
  Bytes CutCommand(TVuroPosTipoCorte kind);
  Bytes TranslateBlockTag(std::string_view tag, BytesView content);
  bool ApplyOptionTag(std::string_view tag, BytesView content);
  Bytes AlignedBlock(std::string_view tag, BytesView content) const;
  Bytes BmpTagCommand(BytesView content);

  TVuroPosPrinterModelo FModelo = TVuroPosPrinterModelo::ppTexto;
  std::unique_ptr<TVuroPosPrinterClass> FCommands;
  TVuroTagProcessor FTagProcessor;
  std::unique_ptr<TVuroPosPrinterHook> FHook;
  std::string FHookBrand;
  bool FAtivo = false;
  State FState;
  int FTextCodePage = 0;  // of the text whose tags are being translated
};

}  // namespace orsel
