#include "shell/RichTextReader.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

QString shipped(const char* name)
{
    return QStringLiteral(TONEQUILL_SOURCE_DIR "/resources/") + QString::fromLatin1(name);
}

QString textOf(const QByteArray& rtf)
{
    QTextDocument document;
    rich_text::read(rtf, document);
    return document.toPlainText();
}

// The document as runs of one format: "[text|bold italic underline size colour]", blocks parted
// by "/". Neighbouring fragments of one format count as one run.
QString runsOf(const QTextDocument& document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QStringList runs;
        QString last;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString look = QStringLiteral("%1%2%3 %4 %5")
                                     .arg(f.fontWeight() == QFont::Bold ? "b" : "-", f.fontItalic() ? "i" : "-",
                                          f.fontUnderline() ? "u" : "-")
                                     .arg(f.fontPointSize())
                                     .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                                       : QStringLiteral("none"));
            if (!runs.isEmpty() && look == last) {
                runs.back().insert(runs.back().lastIndexOf(u'|'), it.fragment().text());
            } else {
                runs << it.fragment().text() + u'|' + look;
            }
            last = look;
        }
        blocks << runs.join(QStringLiteral("]["));
    }
    return u'[' + blocks.join(QStringLiteral("]/[")) + u']';
}

TEST(RichTextReader, FormatsEachRunOfText)
{
    const struct {
        const char* name;
        const char* rtf;
        const char* runs;
    } cases[] = {
        {"plain", R"({\rtf1 just text})", "[just text|--- 12 none]"},
        {"bold toggled", R"({\rtf1 a \b bold\b0  c})", "[a |--- 12 none][bold|b-- 12 none][ c|--- 12 none]"},
        {"groups restore", R"({\rtf1 a{\b b{\i\ul c}d}e})",
         "[a|--- 12 none][b|b-- 12 none][c|biu 12 none][d|b-- 12 none][e|--- 12 none]"},
        {"sizes, colours, plain",
         R"({\rtf1{\colortbl ;\red0\green128\blue0;}\fs20\cf1 green\ulnone\plain  back})",
         "[green|--- 10 #008000][ back|--- 12 none]"},
        {"paragraphs", R"({\rtf1 \b one\par\par two\tab x\line y})",
         "[one|b-- 12 none]/[]/[two\tx\u2028y|b-- 12 none]"},
        {"many runs in one paragraph", R"({\rtf1 \b a\b0 b\b c\b0 d\i e})",
         "[a|b-- 12 none][b|--- 12 none][c|b-- 12 none][d|--- 12 none][e|-i- 12 none]"},
    };
    for (const auto& c : cases) {
        QTextEdit shown;  // as the About box shows it: the document has a layout
        rich_text::read(QByteArray(c.rtf), *shown.document());
        EXPECT_EQ(runsOf(*shown.document()), QString::fromUtf8(c.runs)) << c.name;
    }
}

TEST(RichTextReader, AParagraphOfManyRunsIsReadWithoutHanging)
{
    // 20,000 bold runs in one paragraph (180 KB), read into a shown document. Read in time
    // linear in its size this takes well under a second; the bound only catches a hang.
    constexpr int Runs = 20000;
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < Runs; ++i)
        rtf += "\\b x\\b0 y";
    rtf += "}";
    QTextEdit shown;
    QElapsedTimer clock;
    clock.start();
    rich_text::read(rtf, *shown.document());
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(shown.document()->blockCount(), 1);
    EXPECT_EQ(shown.document()->toPlainText(), QStringLiteral("xy").repeated(Runs));
    const QString runs = runsOf(*shown.document());
    EXPECT_TRUE(runs.startsWith(QStringLiteral("[x|b-- 12 none][y|--- 12 none][x|b-- 12 none]")));
    EXPECT_EQ(runs.count(QStringLiteral("|b--")), Runs);
}

TEST(RichTextReader, ReadsTheShippedDocuments)
{
    QTextDocument changes;
    ASSERT_TRUE(rich_text::load(shipped("Changelog.rtf"), changes));
    const QString log = changes.toPlainText();
    EXPECT_TRUE(log.startsWith("Tonequill 1.1 - Build #692 (Beta 1)\n\nNew Features:\n- The player:")) << log.toStdString();
    EXPECT_FALSE(log.contains("Verdana"));  // the font table is no text
    EXPECT_FALSE(log.contains('\\'));
    EXPECT_FALSE(log.contains('{'));
    const QTextCharFormat heading = changes.begin().begin().fragment().charFormat();
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_EQ(heading.fontPointSize(), 12);
    EXPECT_EQ(heading.foreground().color(), QColor(0, 128, 0));

    QTextDocument keys;
    ASSERT_TRUE(rich_text::load(shipped("Shortcuts.rtf"), keys));
    const QString list = keys.toPlainText();
    for (const char* line : {"\tP\tPlay\n", "\tCtrl+Y\tJump To Currently Playing\n", "\tShift+F4\tJump Back 10 Tracks\n"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(line))) << line;
}

TEST(RichTextReader, ReadsEscapesAndSkipsUnknownGroups)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
        {R"({\rtf1 caf\'e9 \'80})", "caf\u00e9 \u20ac"},
        {R"({\rtf1\uc1 x\u8364?y\u-4064?})", "x\u20acy\uf020"},
        {R"({\rtf1 {\*\unknown secret}shown{\stylesheet style;}})", "shown"},
        {R"({\rtf1 one\line two\par three})", "one\ntwo\nthree"},
        {R"({\rtf1 \b0 \fs-5 \cf99 plain})", "plain"},
        {R"(}}}{\rtf1 text)", "text"},
        {"", ""},
        {"\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(QByteArray(c.rtf)), QString::fromUtf8(c.text)) << c.rtf;
}

TEST(RichTextReader, HostileInputIsCappedWithoutCrashing)
{
    // Nesting far beyond the cap: the text inside the deep groups is skipped, the rest stays.
    QByteArray deep = "{\\rtf1 top";
    deep += QByteArray(200000, '{') + "deep" + QByteArray(200000, '}') + "after}";
    EXPECT_EQ(textOf(deep), "topafter");

    // Text at the deepest allowed level still shows.
    QByteArray allowed = QByteArray(rich_text::MaxDepth - 1, '{') + "inside" + QByteArray(rich_text::MaxDepth - 1, '}');
    EXPECT_EQ(textOf(allowed), "inside");

    // A huge document: only the first MaxBytes are read.
    QByteArray huge = "{\\rtf1 " + QByteArray(8 * 1024 * 1024, 'x') + "}";
    QTextDocument document;
    rich_text::read(huge, document);
    EXPECT_LE(document.characterCount(), rich_text::MaxBytes);
    EXPECT_GT(document.characterCount(), rich_text::MaxBytes - 100);

    // Long control words and numbers are cut, not overflowed.
    EXPECT_EQ(textOf("{\\rtf1 \\fs99999999999999999999 \\" + QByteArray(5000, 'a') + " end}"), "end");

    // A file that is not a regular file is refused.
    QTemporaryDir dir;
    EXPECT_FALSE(rich_text::load(dir.path(), document));
    EXPECT_FALSE(rich_text::load(dir.path() + "/missing.rtf", document));
}

}  // namespace
