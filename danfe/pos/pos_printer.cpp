// TVuroPosPrinter: activation, printing and queries. pos_printer_tags.cpp has the meaning of the tags.
#include "danfe/pos/pos_printer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "danfe/pos/bematech.h"
#include "danfe/pos/daruma.h"
#include "danfe/pos/epson.h"
#include "danfe/pos/epson_p2.h"
#include "foundation/binary.h"
#include "foundation/date_text.h"
#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/finally.h"
#include "foundation/text.h"
#include "platform/clock.h"

namespace orsel {
namespace {

using enum TVuroPosTipoFonte;
using enum TVuroPosTipoStatus;
using std::chrono::milliseconds;

constexpr milliseconds kMechanismPause(500);
constexpr milliseconds kAnswerPause(10);

struct Model {
  std::string_view name;
  std::unique_ptr<TVuroPosPrinterClass> (*makeCommandSet)(TVuroPosPrinter&);
};

template <class CommandSet>
std::unique_ptr<TVuroPosPrinterClass> Make(TVuroPosPrinter& printer) {
  return std::make_unique<CommandSet>(printer);
}

// These three are in the order of their enumerations.
constexpr Model kModels[] = {
    {"ppTexto", Make<TVuroPosPrinterClass>},   {"ppEscPosEpson", Make<TVuroEscPosEpson>},
    {"ppEscBematech", Make<TVuroEscBematech>}, {"ppEscDaruma", Make<TVuroEscDaruma>},
    {"ppEscVox", Make<TVuroEscElgin>},         {"ppEscDiebold", Make<TVuroEscDiebold>},
    {"ppEscEpsonP2", Make<TVuroEscEpsonP2>},   {"ppCustomPos", Make<TVuroEscCustomPos>},
};
constexpr int kCodePages[] = {kCodePageAnsi, 437, 850, 852, 860, kCodePageUtf8, 1252};
constexpr std::string_view kStatusNames[] = {"stErro",     "stNaoSerial",    "stPoucoPapel",
                                             "stSemPapel", "stGavetaAberta", "stImprimindo",
                                             "stOffLine",  "stTampaAberta",  "stErroLeitura"};

// The first that applies is the one reported.
constexpr std::pair<TVuroPosTipoStatus, std::string_view> kFaults[] = {
    {stTampaAberta, "com Tampa Aberta"}, {stSemPapel, "Sem Papel"}, {stOffLine, "Desligada"}, {stErro, "em Erro"}};

int CodePageOf(TVuroPosPaginaCodigo page) { return kCodePages[static_cast<int>(page)]; }

std::string_view YesOrNo(bool value) { return value ? "SIM" : "NAO"; }

std::string PortLine(const TVuroDevice& device) {
  if (device.IsTXTFilePort()) return "  - Arquivo: " + device.Porta();
  if (device.IsDLLPort()) return "  - DLL....: " + device.Porta();
  if (device.IsSerialPort()) return "  - Serial.: " + device.Porta() + " - " + device.DeviceToString(false);
  return "  - Porta..: " + device.Porta();
}

// The brand that the port names after ":", or else the first whose library is usable.
std::string HookBrandOf(std::string_view port) {
  const size_t colon = port.find(':');
  if (colon != port.npos && !Trim(port.substr(colon + 1)).empty()) return UpperCase(Trim(port.substr(colon + 1)));
  for (const TVuroPosPrinterHookClass& hook : PosPrinterHooks()) {
    if (hook.CanInitilize()) return hook.Brand;
  }
  throw EPosPrinterException("Nenhuma biblioteca de modo USB encontrada");
}

void StoreUnlessNegative(uint8_t& option, int value) {
  if (value >= 0) option = static_cast<uint8_t>(value);
}

}  // namespace

TVuroPosPrinter::TVuroPosPrinter() : FCommands(Make<TVuroPosPrinterClass>(*this)) { RegisterTags(); }

TVuroPosPrinter::~TVuroPosPrinter() {
  try {
    ReleaseHook();
  } catch (const std::exception& error) {
    Device.GravaLog(error.what());
  }
}

void TVuroPosPrinter::SetModelo(TVuroPosPrinterModelo model) {
  if (model == FModelo) return;
  const auto ordinal = static_cast<size_t>(model);
  if (ordinal >= std::size(kModels)) throw EPosPrinterException("Modelo de impressora inválido");
  Desativar();
  GravarLog(fmt::format("SetModelo({})", kModels[ordinal].name));
  FCommands = kModels[ordinal].makeCommandSet(*this);
  FModelo = model;
}

bool TVuroPosPrinter::SupportsTag(std::string_view tag) const {
  const std::vector<std::string>& unsupported = TagsNaoSuportadas();
  return std::find(unsupported.begin(), unsupported.end(), tag) == unsupported.end();
}

// Activation

void TVuroPosPrinter::Ativar() {
  if (FAtivo) return;
  LogBanner("ATIVAR", fmt::format("  - Modelo.: {}\r\n  - TimeOut: {}\r\n{}\r\n", FCommands->ModeloStr,
                                  Device.TimeOut(), PortLine(Device)));
  SetupHook();
  Device.Ativar();
  FAtivo = true;
  FState.initialised = false;
  FCommands->Configurar();
}

void TVuroPosPrinter::Desativar() {
  if (!FAtivo) return;
  LogBanner("DESATIVAR", {});
  FAtivo = false;
  FState.initialised = false;
  Device.Desativar();
}

void TVuroPosPrinter::SetupHook() {
  if (!Device.IsDLLPort()) return ReleaseHook();
  const std::string brand = HookBrandOf(Porta());
  if (FHook && FHookBrand == brand) return;
  ReleaseHook();

  const auto& classes = PosPrinterHooks();
  const auto found =
      std::find_if(classes.begin(), classes.end(), [&](const auto& hook) { return hook.Brand == brand; });
  if (found == classes.end()) throw EPosPrinterException("Marca " + brand + ", não tem suporte em modo USB");
  std::unique_ptr<TVuroPosPrinterHook> hook = found->Create();
  SetModelo(static_cast<TVuroPosPrinterModelo>(hook->PosPrinterModel()));
  hook->Init();

  FHook = std::move(hook);
  FHookBrand = brand;
  Device.HookAtivar = [this](const std::string& port, const std::string&) { FHook->Open(port); };
  Device.HookDesativar = [this](const std::string&) { FHook->Close(); };
  Device.HookEnviaString = [this](BytesView data) { FHook->WriteData(data); };
  Device.HookLeString = [this](int count, int timeoutMs) { return FHook->ReadData(count, timeoutMs); };
}

void TVuroPosPrinter::ReleaseHook() {
  if (!FHook) return;
  Device.HookAtivar = nullptr;
  Device.HookDesativar = nullptr;
  Device.HookEnviaString = nullptr;
  Device.HookLeString = nullptr;
  std::exchange(FHook, nullptr)->Shutdown();
}

void TVuroPosPrinter::OpenPort() {
  if (Device.Ativo()) return;
  GravarLog("Ativando a porta: " + Porta());
  // A hook port that was never activated would swallow the bytes.
  if (Device.IsDLLPort() && !FHook) SetupHook();
  Device.Ativar();
}

void TVuroPosPrinter::ClosePort() {
  if (!Device.Ativo()) return;
  GravarLog("Desativando a porta: " + Porta());
  if (!Device.IsSerialPort()) FState.initialised = false;
  Device.Desativar();
}

void TVuroPosPrinter::WithOpenPort(const std::function<void()>& action) {
  OpenPort();
  TryFinally(action, [&] {
    if (ControlePorta) ClosePort();
  });
}

void TVuroPosPrinter::WhileActive(const std::function<void()>& action) {
  const bool wasActive = FAtivo;
  TryFinally(
      [&] {
        Ativar();
        WithOpenPort(action);
      },
      [&] { SetAtivo(wasActive); });
}

// Printing

void TVuroPosPrinter::CheckReady() {
  if (!FAtivo && !ControlePorta) throw EPosPrinterException("Não está Ativo");
  Ativar();
  if (!VerificarImpressora) return;
  const TVuroPosPrinterStatus status = LerStatusImpressora();
  for (const auto& [member, fault] : kFaults) {
    if (status.Contains(member)) throw EPosPrinterException(fmt::format("Impressora {}", fault));
  }
}

void TVuroPosPrinter::Imprimir(std::string_view text, PosPrintOptions options) { Print({}, text, options); }

void TVuroPosPrinter::ImprimirLinhas(std::span<const std::string> lines, PosPrintOptions options) {
  Print(lines, {}, options);
}

void TVuroPosPrinter::Print(std::span<const std::string> lines, std::string_view text, PosPrintOptions options) {
  const std::vector<std::string> buffered = Buffer.Take();
  CheckReady();

  const BytesView lineBreak = FCommands->Cmd.PuloDeLinha;
  std::string whole;
  for (const auto part : {std::span(buffered), lines}) {
    for (const std::string& line : part) whole.append(line).append(lineBreak);
  }
  if (!options.CodificarPagina) whole = ToAnsi(whole);
  whole += text;
  if (IsLogging()) {
    GravarLog(fmt::format("Imprimir, Copias:{}, DecodificarTags:{}, TraduzirTags:{}", options.Copias,
                          YesOrNo(options.DecodificarTags), YesOrNo(TraduzirTags())));
    GravarLog(options.CodificarPagina ? ToAnsi(whole) : whole, true);
  }

  // Tags come last, so that no command byte is taken for a letter or a line break.
  Bytes data = NormalizeLineBreaks(options.CodificarPagina ? EncodeForPrinter(whole) : whole, lineBreak);
  FTextCodePage = options.CodificarPagina ? CodePageOf(PaginaDeCodigo) : kCodePageAnsi;
  if (options.DecodificarTags) data = DecodeTags(data);
  if (options.PulaLinha) data += lineBreak;
  for (int copy = 0; copy < options.Copias; ++copy) EnviarStringDevice(data);
}

Bytes TVuroPosPrinter::EncodeForPrinter(std::string_view text) const {
  if (PaginaDeCodigo == TVuroPosPaginaCodigo::pcNone) return StripAccents(text);
  return EncodeText(NativeViaAnsi(text), CodePageOf(PaginaDeCodigo));
}

Bytes TVuroPosPrinter::DecodeTags(BytesView text) {
  const State before = FState;
  try {
    return FTagProcessor.DecodificarTagsFormatacao(text);
  } catch (...) {
    FState = before;  // the printer never gets the tags that came before the failure
    throw;
  }
}

void TVuroPosPrinter::EnviarStringDevice(BytesView data) {
  if (data.empty()) return;
  WithOpenPort([&] {
    Bytes bytes(data);
    bool initialises = FState.initialised;
    if (!initialises) {
      const Bytes initialisation = FCommands->ComandoInicializa();
      initialises = !initialisation.empty() && Contains(data, initialisation);
      if (!initialises && data != FCommands->Cmd.Zera) {
        GravarLog("EnviarStringDevice - Inicializando: " + initialisation, true);
        bytes.insert(0, initialisation);
        initialises = true;
      }
    }

    FState.initialised = false;  // until the bytes have gone out
    bool handled = false;
    if (OnEnviarStringDevice) OnEnviarStringDevice(bytes, handled);
    if (IsLogging()) GravarLog(fmt::format("{}EnviarStringDevice( {})", handled ? "On" : "", bytes), true);
    if (!handled) Device.EnviaString(bytes);
    FState.initialised = initialises;
  });
}

void TVuroPosPrinter::BufferChanged() {
  if (LinhasBuffer <= 0 || Buffer.Count() <= LinhasBuffer) return;
  GravarLog(fmt::format("Esvaziando Buffer: {} linhas", Buffer.Count()));
  Imprimir();
}

void TVuroPosPrinter::ImprimirCmd(BytesView command) {
  if (Buffer.Count() > 0) Imprimir();
  EnviarStringDevice(command);
}

void TVuroPosPrinter::ImprimirTags() {
  std::vector<std::string> lines = RetornarTags();
  lines.insert(lines.begin(), "</zera><c><ignorar_tags>");
  lines.insert(lines.end(), {"</ignorar_tags>", "</corte_total>"});
  Buffer.Clear();
  ImprimirLinhas(lines);
}

// Commands

void TVuroPosPrinter::Inicializar() {
  GravarLog("Inicializar");
  ImprimirCmd(FCommands->ComandoInicializa());
  FState.initialised = true;
}

void TVuroPosPrinter::Reset() {
  GravarLog("Reset");
  SendReset();
}

void TVuroPosPrinter::Zerar() {
  GravarLog("Zerar");
  SendReset();
  Inicializar();
}

void TVuroPosPrinter::SendReset() {
  ImprimirCmd(FCommands->Cmd.Zera);
  FState.initialised = false;
  ClearFontAttributes();
}

void TVuroPosPrinter::ClearFontAttributes() {
  for (const auto attribute :
       {ftCondensado, ftExpandido, ftNegrito, ftSublinhado, ftInvertido, ftItalico, ftAlturaDupla}) {
    FState.font.Set(attribute, false);
  }
}

void TVuroPosPrinter::PularLinhas(int lines) {
  GravarLog(fmt::format("PularLinhas({})", lines));
  ImprimirCmd(FCommands->ComandoPuloLinhas(lines == 0 ? LinhasEntreCupons : lines));
}

void TVuroPosPrinter::CortarPapel(bool partial) {
  GravarLog(partial ? "CortarPapel(Parcial)" : "CortarPapel(Total)");
  ImprimirCmd(partial ? FCommands->Cmd.CorteParcial : FCommands->Cmd.CorteTotal);
  Current<Clock>().Sleep(kMechanismPause);
}

void TVuroPosPrinter::AbrirGaveta(int drawer) {
  GravarLog("AbrirGaveta");
  ImprimirCmd(FCommands->ComandoGaveta(drawer));
  Current<Clock>().Sleep(kMechanismPause);
}

// Images and logos

void TVuroPosPrinter::ImprimirImagemStream(BytesView bmp) {
  GravarLog(fmt::format("ImprimirBMP( {} bytes )", bmp.size()));
  ImprimirCmd(FCommands->ComandoImprimirImagemStream(bmp));
}

void TVuroPosPrinter::ImprimirImagemArquivo(std::string_view path) {
  GravarLog(fmt::format("ImprimirBMP( {} )", path));
  ImprimirCmd(FCommands->ComandoImprimirImagemArquivo(path));
}

void TVuroPosPrinter::ImprimirImagemRasterStr(BytesView dots, int width, int height) {
  GravarLog(fmt::format("ImprimirBMP( {} bytes, {}, {} )", dots.size(), width, height));
  ImprimirCmd(FCommands->ComandoImprimirImagemRasterStr({Bytes(dots), width, height}));
}

void TVuroPosPrinter::ImprimirLogo(int keyCode1, int keyCode2, int factorX, int factorY) {
  GravarLog(fmt::format("ImprimirLogo( {}, {}, {}, {} )", keyCode1, keyCode2, factorX, factorY));
  StoreKeyCodes(keyCode1, keyCode2);
  StoreUnlessNegative(ConfigLogo.FatorX, factorX);
  StoreUnlessNegative(ConfigLogo.FatorY, factorY);
  ImprimirCmd(FCommands->ComandoLogo());
}

void TVuroPosPrinter::GravarLogoStream(BytesView bmp, int keyCode1, int keyCode2) {
  GravarLog(fmt::format("GravarLogo( {} bytes, {}, {} )", bmp.size(), keyCode1, keyCode2));
  StoreKeyCodes(keyCode1, keyCode2);
  ImprimirCmd(FCommands->ComandoGravarLogoStream(bmp));
}

void TVuroPosPrinter::GravarLogoArquivo(std::string_view path, int keyCode1, int keyCode2) {
  GravarLog(fmt::format("GravarLogo( {}, {}, {} )", path, keyCode1, keyCode2));
  StoreKeyCodes(keyCode1, keyCode2);
  ImprimirCmd(FCommands->ComandoGravarLogoArquivo(path));
}

void TVuroPosPrinter::ApagarLogo(int keyCode1, int keyCode2) {
  GravarLog(fmt::format("ApagarLogo( {}, {} )", keyCode1, keyCode2));
  StoreKeyCodes(keyCode1, keyCode2);
  ImprimirCmd(FCommands->ComandoApagarLogo());
}

void TVuroPosPrinter::StoreKeyCodes(int keyCode1, int keyCode2) {
  StoreUnlessNegative(ConfigLogo.KeyCode1, keyCode1);
  StoreUnlessNegative(ConfigLogo.KeyCode2, keyCode2);
}

// Queries

Bytes TVuroPosPrinter::TxRx(BytesView command, uint8_t bytesToRead, int timeoutMs, bool waitForTerminator) {
  Device.Limpar();
  GravarLog(fmt::format("TX -> {}", command), true);
  const int usualTimeout = Device.TimeOutMilissegundos();
  Device.SetTimeOutMilissegundos(timeoutMs);
  Bytes answer;
  TryFinally(
      [&] {
        Device.EnviaString(command);
        Current<Clock>().Sleep(kAnswerPause);
        answer = waitForTerminator ? Device.LeString(timeoutMs, 0, Bytes(1, static_cast<char>(bytesToRead)))
                                   : Device.LeString(timeoutMs, bytesToRead);
      },
      [&] { Device.SetTimeOutMilissegundos(usualTimeout); });
  GravarLog("RX <- " + answer, true);
  return answer;
}

TVuroPosPrinterStatus TVuroPosPrinter::LerStatusImpressora(int attempts) {
  attempts = std::max(attempts, 1);
  GravarLog(fmt::format("LerStatusImpressora( {} )", attempts));
  TVuroPosPrinterStatus status{stNaoSerial};
  if (CanRead()) {
    WhileActive([&] {
      do {
        status = {};
        FCommands->LerStatus(status);
      } while (status.Contains(stErroLeitura) && --attempts > 0);
    });
    if (ConfigGaveta.SinalInvertido) status.Set(stGavetaAberta, !status.Contains(stGavetaAberta));
  }

  std::string names;
  for (size_t ordinal = 0; ordinal < std::size(kStatusNames); ++ordinal) {
    if (status.Contains(static_cast<TVuroPosTipoStatus>(ordinal))) names.append(kStatusNames[ordinal]).append(", ");
  }
  if (!names.empty()) GravarLog("   " + names);
  return status;
}

std::string TVuroPosPrinter::LerInfoImpressora() {
  GravarLog("LerInfoImpressora");
  // Before the activation, which would delete a file port's content.
  if (!CanRead()) throw EPosPrinterException("Leitura de Informações só disponivel em Portas Seriais ou TCP");
  std::string info;
  WhileActive([&] { info = FCommands->LerInfo(); });
  if (!info.empty()) GravarLog("   " + ToAnsi(info), true);
  return info;
}

// Layout

int TVuroPosPrinter::Colunas() const {
  if (FState.font.Contains(ftCondensado)) return ColunasFonteCondensada();
  return FState.font.Contains(ftExpandido) ? ColunasFonteExpandida() : ColunasFonteNormal;
}

int TVuroPosPrinter::ColunasFonteCondensada() const {
  return static_cast<int>(ColunasFonteNormal / FCommands->RazaoColunaFonte.Condensada);
}

int TVuroPosPrinter::ColunasFonteExpandida() const {
  return static_cast<int>(ColunasFonteNormal / FCommands->RazaoColunaFonte.Expandida);
}

int TVuroPosPrinter::CalcularAlturaTexto(int lines) const { return lines * (EspacoEntreLinhas + 2); }

int TVuroPosPrinter::CalcularLinhasAltura(int height) const {
  return static_cast<int>(std::nearbyint(height / (EspacoEntreLinhas + 2.0)));  // halves go to the even number
}

// Log

void TVuroPosPrinter::GravarLog(std::string_view line, bool showControls, bool addTime) const {
  if (!IsLogging()) return;
  std::string text = showControls ? ShowControlChars(line) : std::string(line);
  bool handled = false;
  if (OnGravarLog) OnGravarLog(text, handled);
  if (handled) return;
  if (addTime) text = fmt::format("-- {} - {}", FormatDateTime(DateTime::Now(), "dd/mm hh:nn:ss:zzz"), text);
  AppendLogLine(ArqLOG, text);
}

void TVuroPosPrinter::LogBanner(std::string_view action, std::string_view details) const {
  const std::string now = FormatDateTime(DateTime::Now(), "dd/mm/yy hh:nn:ss:zzz");
  GravarLog(fmt::format("\r\n{0}\r\n{1} - {2}\r\n{3}{0}\r\n", std::string(80, '-'), action, now, details), false,
            false);
}

}  // namespace orsel
