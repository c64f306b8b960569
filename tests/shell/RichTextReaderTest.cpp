#include "shell/RichTextReader.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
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
