/*
 * Drives rt::ListBox through its public setters and through synthetic mouse, key and drop events
 * sent straight to the widget. The fixture records three things: the ListIndex each Click sees,
 * every MouseDown's arguments and every context-menu position. Tests compare these against the
 * selection model. Together they check the rules callers rely on. Click fires only when the
 * selected row really changes, and programmatic edits move the index without a Click. KeyDown runs
 * first and can veto keys. TopIndex is clamped and can mirror a partner list. File drops pass on
 * only local paths, and only once enabled.
 */
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The arguments of one MouseDown: button and shift masks, then the position in twips.
struct MouseCall {
    int button, shift;
    double x, y;
};

// The list is shown at 200 by 200 pixels so rows get visual rects and more than one row is
// visible.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(200, 200);
        list.show();
        // Reading ListIndex inside the handler proves the new row is already set when Click fires,
        // and that Click fires before the setter returns.
        QObject::connect(&list, &rt::ListBox::Click, [this] { clicks.push_back(list.ListIndex()); });
        QObject::connect(&list, &rt::ListBox::MouseDown,
                         [this](int b, int s, double x, double y) { downs.push_back({b, s, x, y}); });
        QObject::connect(&list, &rt::ListBox::contextMenuRequested,
                         [this](const QPoint& at) { menuRequests.push_back(at); });
    }

    void fill(int rows)
    {
        QStringList texts;
        for (int i = 0; i < rows; ++i)
            texts << QStringLiteral("Song %1").arg(i);
        list.setItems(texts);
    }

    // The row's centre in viewport coordinates, used as the target of synthetic clicks.
    QPoint centreOf(int row) { return list.visualRect(list.model()->index(row, 0)).center(); }

    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers mods = {})
    {
        // A release carries no held buttons; a press or double click holds the button it reports.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(list.viewport()->mapToGlobal(at)), button, held, mods);
        // Mouse events go to the viewport, where an item view handles them, not to the list
        // itself.
        QApplication::sendEvent(list.viewport(), &event);
    }

    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        mouse(QEvent::MouseButtonPress, button, centreOf(row), mods);
        mouse(QEvent::MouseButtonRelease, button, centreOf(row), mods);
    }

    void key(int qtKey, Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, mods);
        // Key events go to the list itself, where KeyDown is raised before the list handles the
        // key.
        QApplication::sendEvent(&list, &event);
    }

    rt::ListBox list;
    std::vector<int> clicks;  // ListIndex as each Click's handler saw it
    // Each MouseDown in the order raised.
    std::vector<MouseCall> downs;
    // Global positions at which a context menu was asked for.
    std::vector<QPoint> menuRequests;
};

// Valid indexes run from -1 to ListCount - 1. A rejected index returns false and keeps the row.
// Re-selecting the current row, control-clicking it or clicking empty space below the rows raises
// no Click. An Up key from row 3 raises a Click with 2.
TEST_F(ListBoxTest, ClickRaisedSynchronouslyAndOnlyWhenTheRowChanges)
{
    fill(5);
    EXPECT_EQ(list.ListIndex(), -1);

    EXPECT_TRUE(list.setListIndex(1));
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_TRUE(list.setListIndex(1));
    EXPECT_EQ(clicks.size(), 1u) << "same row again";

    // 5 is one past the last of five rows.
    for (int bad : {5, -2, 100000}) {
        EXPECT_FALSE(list.setListIndex(bad)) << bad;
        EXPECT_EQ(list.ListIndex(), 1) << bad;
    }
    EXPECT_EQ(clicks.size(), 1u);

    clickRow(3);
    EXPECT_EQ(clicks, (std::vector<int>{1, 3}));
    clickRow(3);
    EXPECT_EQ(clicks.size(), 2u) << "clicking the selected row again";
    clickRow(3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(list.ListIndex(), 3) << "the user cannot empty the selection";
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 190));  // below the rows
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 190));
    EXPECT_EQ(list.ListIndex(), 3);
    EXPECT_EQ(clicks.size(), 2u);

    key(Qt::Key_Up);
    EXPECT_EQ(clicks, (std::vector<int>{1, 3, 2}));

    // -1 is accepted: it clears the visible selection and raises a Click that sees -1.
    EXPECT_TRUE(list.setListIndex(-1));
    EXPECT_EQ(clicks, (std::vector<int>{1, 3, 2, -1}));
    EXPECT_TRUE(list.selectionModel()->selectedRows().isEmpty());
}

// Row 2 of 5 is selected before each change. Inserting at or above it pushes it to 3. Inserting
// below or appending leaves 2. Removing a row above pulls it to 1. Removing it, clearing or
// replacing all the items gives -1. No case raises a Click.
TEST_F(ListBoxTest, RowChangesRaiseNoClickAndTheIndexFollows)
{
    struct Case {
        const char* what;
        std::function<void(rt::ListBox&)> change;
        int expected;
    };
    const Case cases[] = {
        {"insert above", [](rt::ListBox& l) { l.AddItem("new", 0); }, 3},
        {"insert at the row", [](rt::ListBox& l) { l.AddItem("new", 2); }, 3},
        {"insert below", [](rt::ListBox& l) { l.AddItem("new", 3); }, 2},
        {"append", [](rt::ListBox& l) { l.AddItem("new"); }, 2},
        {"append many", [](rt::ListBox& l) { l.addItems({"x", "y"}); }, 2},
        {"remove above", [](rt::ListBox& l) { l.RemoveItem(0); }, 1},
        {"remove selected", [](rt::ListBox& l) { l.RemoveItem(2); }, -1},
        {"remove below", [](rt::ListBox& l) { l.RemoveItem(4); }, 2},
        {"change text", [](rt::ListBox& l) { l.setList(2, "renamed"); }, 2},
        {"clear", [](rt::ListBox& l) { l.Clear(); }, -1},
        {"replace all", [](rt::ListBox& l) { l.setItems({"a", "b", "c"}); }, -1},
    };
    for (const Case& c : cases) {
        fill(5);
        list.setListIndex(2);
        clicks.clear();
        c.change(list);
        EXPECT_EQ(list.ListIndex(), c.expected) << c.what;
        EXPECT_TRUE(clicks.empty()) << c.what;
        // The selection model must agree with ListIndex, so what the user sees matches what
        // callers read.
        const QModelIndexList shown = list.selectionModel()->selectedRows();
        EXPECT_EQ(shown.isEmpty() ? -1 : shown.first().row(), c.expected) << c.what;
    }

    fill(3);
    // Out-of-range removal and text changes return false, and reading a missing row gives an empty
    // string.
    EXPECT_FALSE(list.RemoveItem(3));
    EXPECT_FALSE(list.setList(-1, "x"));
    EXPECT_EQ(list.List(3), QString());
    list.AddItem("first", 0);
    // An insert position past the end appends.
    list.AddItem("last", 99);
    EXPECT_EQ(list.items(), (QStringList{"first", "Song 0", "Song 1", "Song 2", "last"}));
    EXPECT_EQ(list.ListCount(), 5);
}

// A right press with Shift reports the right button, the shift mask and the pixel position times
// TwipsPerPixel. It also asks for a menu at the matching global point, but leaves the selection
// alone. The menu key reports Apps with no shift and asks for a menu too.
TEST_F(ListBoxTest, MouseButtonsAndTheMenuKey)
{
    fill(5);
    list.setListIndex(0);
    clicks.clear();
    std::vector<std::pair<int, int>> keys;
    QObject::connect(&list, &rt::ListBox::KeyDown, [&](int code, int shift, bool*) { keys.emplace_back(code, shift); });
    int doubleClicks = 0;
    QObject::connect(&list, &rt::ListBox::DblClick, [&] { ++doubleClicks; });

    const QPoint at = centreOf(2);
    clickRow(2, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(list.ListIndex(), 0) << "a right press does not select";
    EXPECT_TRUE(clicks.empty());
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, rt::ButtonRight);
    EXPECT_EQ(downs[0].shift, rt::ShiftMaskShift);
    EXPECT_DOUBLE_EQ(downs[0].x, at.x() * rt::TwipsPerPixel);
    EXPECT_DOUBLE_EQ(downs[0].y, at.y() * rt::TwipsPerPixel);
    ASSERT_EQ(menuRequests.size(), 1u);
    EXPECT_EQ(menuRequests[0], list.viewport()->mapToGlobal(at));

    key(Qt::Key_Menu);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{rt::key::Apps, 0}}));
    EXPECT_EQ(menuRequests.size(), 2u);
    EXPECT_EQ(list.ListIndex(), 0);

    // Press, release, double click, release: one MouseDown per real press, one DblClick.
    downs.clear();
    clickRow(1);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, centreOf(1));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, centreOf(1));
    // The double-click event counts as a DblClick, not as a second MouseDown.
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(clicks, std::vector<int>{1});
}

// A handler that sets *handled stops the list from acting: Alt+Down moves nothing and the menu key
// opens nothing. KeyDown is still reported each time, with Alt as ShiftMaskAlt.
TEST_F(ListBoxTest, KeyDownComesBeforeTheListAndCanStopIt)
{
    fill(5);
    list.setListIndex(2);
    clicks.clear();
    bool stop = true;
    std::vector<std::pair<int, int>> keys;
    QObject::connect(&list, &rt::ListBox::KeyDown, [&](int code, int shift, bool* handled) {
        keys.emplace_back(code, shift);
        *handled = stop;
    });
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_TRUE(clicks.empty());
    stop = false;
    key(Qt::Key_Down);
    EXPECT_EQ(clicks, std::vector<int>{3});
    key(Qt::Key_Menu);
    EXPECT_TRUE(menuRequests.size() == 1);
    stop = true;
    key(Qt::Key_Menu);
    EXPECT_TRUE(menuRequests.size() == 1) << "a handled menu key opens nothing";
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{rt::key::Down, rt::ShiftMaskAlt},
                                                      {rt::key::Down, 0},
                                                      {rt::key::Apps, 0},
                                                      {rt::key::Apps, 0}}));
}

// The texts are loaded twice, giving 200000 rows. Row 150000 is the second copy's row 50000,
// because that copy starts at 100000.
TEST_F(ListBoxTest, HundredThousandRowsLoadInBulk)
{
    QStringList texts;
    for (int i = 0; i < 100000; ++i)
        texts << QStringLiteral("/music/artist %1/song %2.mp3").arg(i % 97).arg(i);
    QElapsedTimer timer;
    timer.start();
    list.setItems(texts);
    list.addItems(texts);
    EXPECT_TRUE(list.setListIndex(199999));
    list.setTopIndex(100000);
    QApplication::processEvents();  // let the view lay out and paint once
    // Only a hang (a walk per row): loading takes a tenth of a second, its goal is a benchmark's.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(list.ListCount(), 200000);
    EXPECT_EQ(list.List(150000), texts.at(50000));
    EXPECT_EQ(list.TopIndex(), 100000);
}

// Each list sets the other's TopIndex from its Scroll. The loop ends because Scroll is raised only
// on a real change. With setTopIndex(10) the partner moves to 10, its Scroll sets this list to 10
// again, and that raises nothing.
TEST_F(ListBoxTest, TopIndexClampsAndLinkedListsScrollTogether)
{
    fill(100);
    rt::ListBox partner;
    partner.resize(200, 200);
    partner.show();
    QStringList texts;
    for (int i = 0; i < 100; ++i)
        texts << QString::number(i);
    partner.setItems(texts);
    QObject::connect(&list, &rt::ListBox::Scroll, [&] { partner.setTopIndex(list.TopIndex()); });
    QObject::connect(&partner, &rt::ListBox::Scroll, [&] { list.setTopIndex(partner.TopIndex()); });
    int scrolls = 0;
    QObject::connect(&list, &rt::ListBox::Scroll, [&] { ++scrolls; });

    list.setTopIndex(10);
    EXPECT_EQ(list.TopIndex(), 10);
    EXPECT_EQ(partner.TopIndex(), 10);
    EXPECT_EQ(scrolls, 1);
    list.setTopIndex(10);
    EXPECT_EQ(scrolls, 1) << "no change, no Scroll";

    // A scroll-bar move raises Scroll just as setTopIndex does.
    partner.verticalScrollBar()->setValue(20);  // the user drags the partner's scroll bar
    EXPECT_EQ(list.TopIndex(), 20);

    list.setTopIndex(-5);
    EXPECT_EQ(list.TopIndex(), 0);
    list.setTopIndex(1000);
    const int visible = list.visibleRows();
    ASSERT_GT(visible, 1);
    // The largest top row leaves the last row at the bottom: 100 rows minus the rows that fit.
    EXPECT_EQ(list.TopIndex(), 100 - visible) << "the last row stays at the bottom";
    EXPECT_EQ(partner.TopIndex(), list.TopIndex());

    list.setListIndex(3);
    // With the view at its bottom, row 3 is above it, so selecting row 3 scrolls it to the top.
    EXPECT_EQ(list.TopIndex(), 3) << "selecting a row above the view brings it in";
    list.Clear();
    EXPECT_EQ(list.TopIndex(), 0);
}

// A larger font fits fewer rows in the same height; a size of 0 is ignored and 20 is kept.
TEST_F(ListBoxTest, FontSizeChangesTheRows)
{
    fill(100);
    list.setFontSize(8);
    const int smallRows = list.visibleRows();
    list.setFontSize(20);
    EXPECT_DOUBLE_EQ(list.fontSize(), 20.0);
    EXPECT_LT(list.visibleRows(), smallRows);
    list.setFontSize(0);
    EXPECT_DOUBLE_EQ(list.fontSize(), 20.0);
}

// While drops are off, the drag-enter is refused and nothing is reported. Once on, only local file
// paths pass, in the order dropped. A drop with only a web address is refused and reports nothing.
TEST_F(ListBoxTest, DropsReportOnlyLocalFilesAndOnlyWhenEnabled)
{
    std::vector<QStringList> drops;
    QObject::connect(&list, &rt::ListBox::filesDropped, [&](const QStringList& paths) { drops.push_back(paths); });
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &dropped);
        // The drop event is sent whether or not the enter was accepted, so the list itself must
        // ignore refused drops.
        return enter.isAccepted();
    };
    const QList<QUrl> mixed = {QUrl::fromLocalFile("/music/b song.mp3"), QUrl("https://example.org/x.mp3"),
                               QUrl::fromLocalFile("/music/a.mp3")};

    EXPECT_FALSE(drop(mixed));
    EXPECT_TRUE(drops.empty());

    list.setAcceptFileDrops(true);
    EXPECT_TRUE(list.acceptsFileDrops());
    EXPECT_TRUE(drop(mixed));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], (QStringList{"/music/b song.mp3", "/music/a.mp3"}));

    EXPECT_FALSE(drop({QUrl("https://example.org/x.mp3")}));
    EXPECT_EQ(drops.size(), 1u);
}

}  // namespace
