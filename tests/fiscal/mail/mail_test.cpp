/*
 * Sends mail to a local SMTP server run as a Python process and checks the exact commands it
 * logged and the messages it stored. Serve must come first, because it starts the server and
 * learns its port; SendTo then adds a recipient, sends, and returns the error text or nothing.
 * Each Serve begins with an empty folder, so command counts cover the current server alone. The
 * cases run from encryption and login through retries and rejected input to background sends,
 * where errors reach a handler instead of the caller.
 */
#include "fiscal/mail/mail.h"

#include <fmt/format.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "danfe/report/danfce_report.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "tests/fiscal/mail/parsed_mail.h"
#include "tests/support/sample_invoices.h"
#include "tests/support/test_pki.h"

namespace orsel {
namespace {

using enum TMailStatus;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Mail : public testing::Test {
 protected:
  Mail() {
    mail.Host = "localhost";
    mail.From = "loja@example.com";
    mail.OnMailProcess = [this](TVuroMail&, TMailStatus status) { statuses.push_back(status); };
  }

  // See smtp_server.py for the options.
  void Serve(std::vector<std::string> options = {}) {
    // The old server is stopped before its folder is replaced, since it writes its log and
    // messages there.
    server.reset();
    folder.emplace();
    options.insert(options.begin(), {test::kPython, test::SourcePath("tests/fiscal/mail/smtp_server.py"),
                                     folder->Path(), test::PkiPath()});
    // Reading the line the server prints also waits until it has chosen its port.
    mail.Port = server.emplace(options).ReadLine();
  }

  void UseLogin() {
    mail.Username = "loja";
    mail.Password = "senha-ç";
  }

  // The failure's message; empty when the mail was sent.
  std::string SendTo(std::string_view recipient = "ana@example.com") {
    mail.AddAddress(recipient);
    try {
      mail.Send();
      return {};
    } catch (const std::runtime_error& error) {
      // A failed send must leave the same text as the last error, report the error status and
      // clear the recipients, so a test can send again with the same object. In threaded mode this
      // branch does not see delivery errors.
      EXPECT_EQ(mail.GetLastSmtpError(), error.what());
      EXPECT_EQ(statuses.back(), pmsError);
      EXPECT_TRUE(mail.Header.ToList.empty());
      return error.what();
    }
  }

  std::string Commands() const { return ReadFileBytes(*folder / "commands.log"); }
  Bytes Received(int number = 1) const { return ReadFileBytes(*folder / fmt::format("{}.eml", number)); }

  // Makes the test root certificate the trusted one, without which the TLS cases could not verify
  // the server.
  test::ScopedVariable roots{"ORSEL_NFE_CA_FILE", test::PkiPath("root.pem")};
  // Declared before the server so that it is destroyed after it; the process ends while its folder
  // still exists.
  std::optional<test::TempFolder> folder;
  std::optional<test::BackgroundProcess> server;
  TVuroMail mail;
  std::vector<TMailStatus> statuses;
};

TEST_F(Mail, DeliversAnInvoiceByteForByteOverStartTls) {
  Serve({"--tls=starttls", "--auth", "CRAM-MD5", "PLAIN"});
  // The mixed line endings would be changed if the attachment were sent as text.
  const Bytes xml = "<nfeProc>\n<xNome>AÇÚCAR</xNome>\r\n</nfeProc>";
  Bytes pdf = "%PDF";
  // Since 7 is odd, i * 7 runs through all 256 byte values, including NUL, CR and LF.
  for (int i = 0; i < 300'000; ++i) pdf += static_cast<char>(i * 7);
  UseLogin();
  mail.SetTLS = true;
  mail.Subject = "Nota fiscal eletrônica nº 15";
  // Lines that begin with a dot need an extra one in transit, as a lone dot ends the message.
  mail.AltBody = {"Olá", ".", "..two dots"};
  mail.AddAttachmentData(xml, "15-nfe.xml", TMailAttachmentDisposition::adAttachment);
  mail.AddAttachment(folder->Write("15-nfe.pdf", pdf));
  mail.AddCC("contador@example.com", "Contador <fiscal>");
  mail.AddBCC("arquivo@example.com");
  // Runs while the attachments are still present: Tag becomes 2, although the list is empty after
  // the send.
  mail.OnAfterMailProcess = [](TVuroMail& sent) { sent.Tag = sent.Attachments.Count(); };

  ASSERT_EQ(SendTo(), "");
  // The second EHLO is needed because what the server offered before encryption no longer counts.
  // CRAM-MD5 is chosen over PLAIN, and SIZE has to equal the bytes that arrive.
  EXPECT_EQ(Commands(), fmt::format("EHLO [127.0.0.1]\nSTARTTLS\nEHLO [127.0.0.1]\nAUTH CRAM-MD5\n"
                                    "MAIL FROM:<loja@example.com> SIZE={}\nRCPT TO:<ana@example.com>\n"
                                    "RCPT TO:<contador@example.com>\nRCPT TO:<arquivo@example.com>\nDATA\nQUIT\n",
                                    Received().size()));
  EXPECT_EQ(test::AskParser(Received(), "m['Subject'] + m.get_payload(0).get_content()"),
            "Nota fiscal eletrônica nº 15Olá\r\n.\r\n..two dots\r\n");
  EXPECT_EQ(test::AskParser(Received(), "part('15-nfe.xml').get_content()"), xml);
  // Compared as a condition so that a failure does not print 300 kB of bytes.
  EXPECT_TRUE(test::AskParser(Received(), "part('15-nfe.pdf').get_content()") == pdf);
  EXPECT_THAT(statuses, ElementsAre(pmsStartProcess, pmsConfigHeaders, pmsAddingMimeParts, pmsLoginSMTP, pmsStartSends,
                                    pmsSendTo, pmsSendCC, pmsSendBCC, pmsSendData, pmsLogoutSMTP, pmsDone));
  EXPECT_EQ(mail.Tag, 2);
  EXPECT_TRUE(mail.Attachments.empty());
}

TEST_F(Mail, TheComponentSendsAnInvoiceWithItsReceipt) {
  Serve({"--tls=starttls", "--auth", "PLAIN"});
  UseLogin();
  mail.SetTLS = mail.IsHTML = true;
  TVuroNFeDANFCeFortes danfe;
  danfe.SetPathPDF(folder->Path());
  TVuroNFe component;
  component.MAIL = &mail;
  component.SetDANFE(&danfe);
  // Keeps the accents in the invoice, so the XML check below covers non-ASCII text.
  component.Configuracoes.Geral.RetirarAcentos = false;
  NotaFiscal& invoice = component.NotasFiscais.Add();
  invoice.NFe = test::SampleNFCe();
  invoice.NFe.Emit.xNome = "ÁÍÇ Comércio";
  invoice.NFe.infNFeSupl.qrCode = "https://localhost/qrcode?p=1";

  // The failed send goes first to show that it returns the component to idle and leaves no
  // recipient behind: the second message lists its own three, directly followed by DATA.
  EXPECT_THROW(invoice.EnviarEmail({.Para = "refused@example.com"}), std::runtime_error);
  EXPECT_EQ(component.Status(), TStatusVuroNFe::stIdle);
  invoice.EnviarEmail({.Para = "ana@example.com; bia@example.com",
                       .Assunto = "Sua nota é esta",
                       .Mensagem = {"<b>Olá</b>"},
                       .CC = {"contador@example.com"},
                       .ReplyTo = {"sac@example.com", "caixa@example.com"}});

  const auto ask = [message = Received()](const std::string& question) { return test::AskParser(message, question); };
  EXPECT_THAT(Commands(), HasSubstr("RCPT TO:<ana@example.com>\nRCPT TO:<bia@example.com>\n"
                                    "RCPT TO:<contador@example.com>\nDATA\nQUIT\n"));
  EXPECT_EQ(ask("shape(m)"),
            "multipart/alternative(text/plain multipart/related(text/html application/xml application/pdf))");
  // The plain text alternative is derived from the HTML, so the bold tags are gone.
  EXPECT_EQ(ask("'|'.join([m['Subject'], m['Reply-To'], m.get_payload(0).get_content()])"),
            "Sua nota é esta|sac@example.com, caixa@example.com|Olá\r\n");
  const auto attachment = [&](std::string_view extension) {
    return ask(fmt::format("part('{}-nfe.{}').get_content()", invoice.NumID(), extension));
  };
  EXPECT_THAT(attachment("xml"), AllOf(invoice.XMLOriginal(), HasSubstr("<xNome>ÁÍÇ Comércio</xNome>")));
  EXPECT_TRUE(attachment("pdf") == ReadFileBytes(danfe.ArquivoPDF()));
}

TEST_F(Mail, LogsInByEachMechanismOverImplicitTls) {
  mail.SetSSL = true;
  for (const char* mechanism : {"PLAIN", "LOGIN"}) {
    Serve({"--tls=implicit", "--auth", mechanism});
    // Restores the password that the previous round replaced with a wrong one.
    UseLogin();
    EXPECT_EQ(SendTo(), "");
    mail.Password = "wrong";
    EXPECT_THAT(SendTo(), StartsWith("SMTP Error: Unable to Login.\r\n535 "));
    // One login for the mail that was sent, plus three attempts with the wrong password.
    EXPECT_EQ(CountOccurrences(Commands(), fmt::format("AUTH {}", mechanism)), 1 + 3);
  }
}

TEST_F(Mail, ThePasswordGoesOnlyToAVerifiedServer) {
  UseLogin();
  mail.SetTLS = true;
  // Zero still allows one try, which is why a single EHLO is expected below.
  mail.SetAttempts(0);
  // This server offers no STARTTLS, so the send has to stop before the login and not continue
  // unencrypted.
  Serve({"--auth", "PLAIN"});
  EXPECT_THAT(SendTo(), AllOf(StartsWith("SMTP Error: Unable to Login.\r\n"), HasSubstr("STARTTLS")));
  EXPECT_EQ(Commands(), "EHLO [127.0.0.1]\n");

  for (const bool implicit : {false, true}) {
    Serve({implicit ? "--tls=implicit" : "--tls=starttls", "--auth", "PLAIN"});
    mail.SetSSL = implicit;
    mail.Host = "127.0.0.2";
    EXPECT_THAT(SendTo(), HasSubstr("IP address mismatch"));
    mail.Host = "127.1";  // reaches the server, but is neither its name nor written as its address
    EXPECT_THAT(SendTo(), HasSubstr("mismatch"));
    mail.Host = "localhost";
    // Takes the test root away for the rest of this round; the next round has it again when the
    // scope ends.
    const test::ScopedVariable systemRootsOnly("ORSEL_NFE_CA_FILE", "");
    EXPECT_THAT(SendTo(), HasSubstr("unable to get local issuer certificate"));
    EXPECT_THAT(Commands(), Not(HasSubstr("AUTH")));
  }
}

TEST_F(Mail, EachRecipientHasItsOwnAttempts) {
  Serve({"--fault=no-ehlo"});
  EXPECT_EQ(SendTo("greylisted@example.com"), "");
  mail.AddCC("refused@example.com");
  EXPECT_EQ(SendTo(), "SMTP Error: Unable to send CC list.\r\n550 No such user");
  // Without EHLO the client falls back to HELO, and MAIL FROM then carries no SIZE because no
  // extension was announced.
  EXPECT_THAT(Commands(), HasSubstr("HELO [127.0.0.1]\nMAIL FROM:<loja@example.com>\n"));
  // The refused copy recipient is tried three times. The one DATA belongs to the first mail, as
  // the second stops before its content is sent.
  EXPECT_EQ(CountOccurrences(Commands(), "refused"), 3);
  EXPECT_EQ(CountOccurrences(Commands(), "DATA"), 1);
}

TEST_F(Mail, ABrokenServerFailsTheStepAndNeverGetsASecondCopy) {
  Serve({"--fault=hang-up-after-data"});
  EXPECT_THAT(SendTo(), StartsWith("SMTP Error: Unable to send Mail data.\r\n"));
  // Once the data is out, the server may have accepted it, so a retry could deliver the mail
  // twice.
  EXPECT_EQ(CountOccurrences(Commands(), "DATA"), 1);

  Serve({"--fault=no-quit"});
  // The message has been handed over by now, yet Send still reports the failed logout.
  EXPECT_THAT(SendTo(), StartsWith("SMTP Error: Unable to Logout.\r\n"));
  EXPECT_EQ(CountOccurrences(Commands(), "DATA"), 1);

  Serve({"--fault=silence"});
  mail.TimeOut = 50;
  EXPECT_THAT(SendTo(), AllOf(StartsWith("SMTP Error: Unable to Login.\r\n"), HasSubstr("Tempo de espera esgotado")));
  // With the process gone nothing listens on the port, and the error has to name that port.
  server.reset();
  EXPECT_THAT(SendTo(), AllOf(StartsWith("SMTP Error: Unable to Login.\r\n"), HasSubstr(mail.Port)));
}

TEST_F(Mail, DeliveryConfirmationNeedsTheServersSupport) {
  mail.DeliveryConfirmation = true;
  Serve();
  EXPECT_EQ(SendTo(), "SMTP Error: The SMTP Server does not support Delivery Status Notification");
  // Support is checked before MAIL, so no delivery starts without the requested confirmation.
  EXPECT_THAT(Commands(), Not(HasSubstr("MAIL")));
  Serve({"--dsn"});
  EXPECT_EQ(SendTo("a+b@example.com"), "");
  // In ORCPT the plus sign introduces a hexadecimal code, so the plus in the address is itself
  // written as +2B.
  EXPECT_THAT(
      Commands(),
      HasSubstr(" RET=FULL\nRCPT TO:<a+b@example.com> NOTIFY=SUCCESS,FAILURE ORCPT=rfc822;a+2Bb@example.com\n"));
}

TEST_F(Mail, BadInputFailsBeforeConnecting) {
  Serve();
  for (const char* address : {"a@example.com\r\nRSET", "a@example.com> NOTIFY=NEVER"}) {
    EXPECT_THAT(SendTo(address), StartsWith("SMTP Error: Invalid address: "));
    // The recipient given to SendTo next is valid, so this failure can come from the copy address
    // alone.
    mail.AddCC(address, "Named");
    EXPECT_THAT(SendTo(), StartsWith("SMTP Error: Invalid address: "));
  }
  // A line break anywhere, in a name too, could end the command or the header line early.
  const std::pair<std::function<void()>, const char*> breaks[] = {
      {[&] { mail.AddAddress("ana@example.com\r\nRCPT TO:<evil@example.com>"); }, "Invalid address"},
      {[&] { mail.AddAddress("ana@example.com", "Ana\nBcc: evil@example.com"); }, "Invalid address"},
      {[&] { mail.AddReplyTo("ana@example.com", std::string("Ana\0", 4)); }, "Invalid address"},
      {[&] { mail.FromName = "Loja\rBcc: evil@example.com"; }, "Invalid address"},
      {[&] { mail.Subject = "Pedido\r\nBcc: evil@example.com"; }, "Invalid header value"},
      {[&] { mail.Header.Organization = std::string("Loja\0", 5); }, "Invalid header value"},
      {[&] { mail.Header.CustomHeaders.push_back("X-Loja: 1\nBcc: evil@example.com"); }, "Invalid header value"},
      {[&] { mail.AddAttachmentData("x", "nota\n.xml"); }, "Invalid header value"},
  };
  for (const auto& [set, failure] : breaks) {
    set();
    EXPECT_THAT(SendTo(), StartsWith(fmt::format("SMTP Error: {}: ", failure)));
    // A failed send clears the message but keeps the sender name, which would spoil the following
    // cases.
    mail.FromName.clear();
  }
  // An empty log shows that the checks ran before any command was sent.
  EXPECT_EQ(Commands(), "");

  // The explicit length of 15 keeps the NUL and what follows it; a plain literal would end at "a".
  mail.From = std::string("a\0b@example.com", 15);
  // Suppressing the original exception does not make Send succeed: it throws EMailAborted instead.
  mail.OnMailException = [](TVuroMail&, const std::exception&, bool& throwIt) { throwIt = false; };
  EXPECT_THROW(mail.Send(), EMailAborted);
  EXPECT_EQ(Commands(), "");

  mail.OnMailException = nullptr;
  mail.Host.clear();
  // The sender is still the invalid one from above, so this message shows that the host is checked
  // first.
  EXPECT_EQ(SendTo(), "SMTP Error: Server not informed");
}

TEST_F(Mail, ThreadedSendsTakeTurnsOnTheirOwnCopies) {
  Serve({"--tls=starttls", "--dsn"});
  mail.UseThread = mail.SetTLS = mail.DeliveryConfirmation = true;
  std::promise<void> allStarted;
  std::vector<intptr_t> tags;  // unguarded: the sends must not overlap
  std::string failure;
  // Holds back the callbacks until all three sends have been started, then runs them on another
  // thread, as a user interface would. The future is shared because a std::function must be
  // copyable.
  mail.Synchronize = [started = allStarted.get_future().share()](const std::function<void()>& call) {
    started.wait();
    std::thread(call).join();
  };
  mail.OnMailProcess = [&](TVuroMail& copy, TMailStatus) { tags.push_back(copy.Tag); };
  mail.OnMailException = [&](TVuroMail&, const std::exception& error, bool& throwIt) {
    failure = error.what();
    // In a background send throwIt arrives as false. Setting it to true must do no harm, since
    // there is no caller to catch the exception.
    EXPECT_FALSE(std::exchange(throwIt, true));
  };

  for (const char* recipient : {"ana@example.com", "refused@example.com", "bia@example.com"}) {
    // A threaded send works on a copy and leaves the original filled, so the recipient from the
    // previous round has to be cleared here.
    mail.Clear();
    ++mail.Tag;
    mail.AddAttachmentData(recipient, "to.pdf");
    // Empty even for the refused recipient, whose error goes to the handler later.
    EXPECT_EQ(SendTo(recipient), "");
    EXPECT_THAT(mail.Header.ToList, ElementsAre(recipient));
  }
  allStarted.set_value();
  // Has to finish before tags and failure are read, because the background sends write them.
  TVuroMail::WaitForThreadedSends();

  // Merges neighbouring repeats. Overlapping sends could leave 1, 2, 1, which would not match; the
  // order of the turns is left open.
  tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
  EXPECT_THAT(tags, testing::UnorderedElementsAre(1, 2, 3));
  EXPECT_EQ(failure, "SMTP Error: Unable to send MailTo.\r\n550 No such user");
  EXPECT_EQ(CountOccurrences(Commands(), "RET=FULL"), 3);
  // Which mail arrives first is not fixed, so each attachment is compared with the To header of
  // its own message.
  for (const int number : {1, 2}) {
    EXPECT_EQ(test::AskParser(Received(number), "part('to.pdf').get_content().decode() == m['To']"), "True");
  }
}

TEST_F(Mail, AThreadedSendOutlivesTheEndOfMain) {
  Serve({"--tls=starttls"});
  mail.UseThread = mail.SetTLS = true;
  // The sends run in a child process. std::exit does not destroy the fixture there, so the two
  // QUIT commands show that the exit itself waited for both threads.
  EXPECT_EXIT(
      {
        SendTo();
        SendTo();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(CountOccurrences(Commands(), "QUIT"), 2);
}

}  // namespace
}  // namespace orsel
