/*
 * Builds mail messages without sending them and has a Python mail parser answer questions about
 * the result. A test sets fields on the component, then passes an expression in which m is the
 * parsed message; the message is rebuilt for each question, so building twice must not add parts
 * or headers twice. The simulated clock fixes the date and generated file names. Saving a message
 * clears its content but keeps the sender and priority.
 */
#include "fiscal/mail/mail.h"
#include "foundation/text.h"
#include "platform/file_system.h"
#include "tests/fiscal/mail/parsed_mail.h"

namespace orsel {
namespace {

using enum TMailAttachmentDisposition;
using testing::ElementsAre;

class MailContent : public testing::Test {
 protected:
  MailContent() { mail.From = "loja@example.com"; }

  Bytes Ask(const std::string& expression) {
    mail.BuildMimeMess();
    return test::AskParser(mail.MIMEMess(), expression);
  }

  test::FakeClock clock{DateTime::FromParts(2024, 3, 5, 14, 30, 7, 89)};
  test::TempFolder folder;
  TVuroMail mail;
};

TEST_F(MailContent, TheBodiesDecideTheLayout) {
  // With no body and no attachment there is still an empty text part.
  EXPECT_EQ(Ask("shape(m)"), "multipart/mixed(text/plain)");

  // Body is HTML and is left out while IsHTML is false, so the first layout below has the
  // attachments alone.
  mail.Body = {R"(<img src="cid:logo.png">)"};
  mail.AddAttachment(folder.Write("marca.PNG", "picture"), "Logo.PNG");
  // A blank name is replaced by one made from the clock: 14:30:07.089 gives file_143007089.
  mail.AddAttachmentData("data", " ", adAttachment);
  EXPECT_EQ(Ask("shape(m)"), "multipart/mixed(image/png application/octet-stream)");
  mail.IsHTML = true;
  EXPECT_EQ(Ask("shape(m)"), "multipart/mixed(text/html image/png application/octet-stream)");
  mail.AltBody = {"text"};
  // Plain text comes first because mail readers prefer the last alternative they can show. The
  // attachments sit beside the HTML so that its cid links resolve.
  EXPECT_EQ(Ask("shape(m)"),
            "multipart/alternative(text/plain multipart/related(text/html image/png application/octet-stream))");
  EXPECT_EQ(Ask("[(p.get_filename(), p.get_content_disposition(), p['Content-ID']) for p in m.walk()][-2:]"),
            "[('marca.PNG', 'inline', '<Logo.PNG>'), ('file_143007089', 'attachment', None)]");
}

TEST_F(MailContent, TextSurvivesInEveryCharset) {
  // About 1600 characters with accents force the header to be split over many lines, and "=?" is
  // the opening of an encoded word, so it must not be left as it is.
  const std::string longText = ReplaceAll(std::string(200, 'x'), "x", "ação =? ") + "fim";
  mail.Subject = longText;
  mail.FromName = "José";
  mail.AltBody = {longText, "trailing blank ", ""};
  mail.Header.Organization = "S\xE3o Paulo";  // not UTF-8, so it is read in IDECharset
  const std::string name = "Relatório de emissão do mês de março \"2024\".pdf";
  mail.AddAttachmentData("%PDF", name);
  const std::pair<TMimeChar, std::string> charsets[] = {
      {TMimeChar::UTF_8, "utf-8"}, {TMimeChar::CP1252, "windows-1252"}, {TMimeChar::ISO_8859_1, "iso-8859-1"}};
  for (const auto& [charset, label] : charsets) {
    mail.DefaultCharset = charset;
    // The charset changes the label alone; the decoded texts have to be identical in all three.
    const std::vector<std::string> expected{longText, "José <loja@example.com>", "São Paulo", name,
                                            label,    JoinLines(mail.AltBody)};
    EXPECT_EQ(Ask("'|'.join([m['Subject'], m['From'], m['Organization'], m.get_payload(1).get_filename(), "
                  "m.get_payload(0).get_content_charset(), m.get_payload(0).get_content()])"),
              Join(expected, "|"));
  }
}

TEST_F(MailContent, HeadersAreWrittenOnceAndNoTextAddsAnother) {
  mail.ReadingConfirmation = mail.DeliveryConfirmation = true;
  mail.Priority = TMessPriority::MP_high;
  // Breaks in header texts become blanks, one per character: the CR LF in the subject gives two,
  // the lone LF in the name below gives one.
  mail.Header.CustomHeaders = {"X-Pedido: 1\r\nInjected: 1"};
  mail.Subject = "NF-e\r\nInjected: 2";
  mail.AddAddress("ana@example.com", "Ana \"<x>\" \\\nInjected: 3");
  // Semicolons and bars both separate addresses, and surrounding blanks are trimmed.
  mail.AddCC(" a@example.com; b@example.com; ");
  mail.AddReplyTo("c@example.com|d@example.com");
  mail.AddBCC("hidden@example.com");
  mail.AddAttachmentData("", "a\"\r\nInjected: 4");
  mail.BuildMimeMess();

  // Joining the parsed message yields its header names with repeats, so this also shows that none
  // occurs twice and that there is no Bcc.
  EXPECT_EQ(Ask("' '.join(m)"),
            "Return-Receipt-To Disposition-Notification-To X-Pedido From To Cc Reply-To Subject Date Message-ID "
            "X-Priority Priority Importance X-Mailer MIME-Version Content-Type");
  EXPECT_EQ(Ask("'|'.join([m['To'].addresses[0].display_name, m['Cc'], m['Reply-To'], m['Subject'], m['Date'], "
                "m.get_payload(0).get_filename()])"),
            "Ana \"<x>\" \\ Injected: 3|a@example.com, b@example.com|c@example.com, d@example.com|NF-e  Injected: 2|"
            "Tue, 05 Mar 2024 14:30:07 -0300|a\"  Injected: 4");
  EXPECT_FALSE(Contains(mail.MIMEMess(), "\nInjected"));
  EXPECT_FALSE(Contains(mail.MIMEMess(), "hidden"));
}

TEST_F(MailContent, SavingClearsTheMessageButNotTheSender) {
  mail.AddAddress("a@example.com;b@example.com", "Ambos");
  // Two addresses under one name stay a single entry here.
  EXPECT_THAT(mail.Header.ToList, ElementsAre(R"("Ambos" <a@example.com;b@example.com>)"));
  mail.Clear();
  mail.Subject = "Cópia";
  mail.Priority = TMessPriority::MP_low;
  // The file is checked when it is added, and a failure leaves no half-made attachment.
  EXPECT_THAT([&] { mail.AddAttachment(folder / "missing.pdf"); },
              testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Add Attachment: File not Exists.")));
  EXPECT_TRUE(mail.Attachments.empty());

  mail.SaveToFile(folder / "copy.eml");
  EXPECT_EQ(test::AskParser(ReadFileBytes(folder / "copy.eml"), "m['Subject'], m['To']"), "('Cópia', None)");
  // The subject went with the save, whereas the sender and the low priority, written as 5, remain.
  EXPECT_EQ(Ask("m['Subject'], m['From'], m['X-Priority']"), "(None, 'loja@example.com', '5')");
}

}  // namespace
}  // namespace orsel
