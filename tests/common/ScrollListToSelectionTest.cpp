/*
 * Checks that Scroll_List_To_Selection sets the top row to three rows above the selection, never
 * below 0, so that the selected row shows fourth.
 */
#include "common/modMP3Details.h"
#include "runtime/ListBox.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ScrollListToSelection, SelectionShowsAsTheFourthVisibleRow)
{
    rt::ListBox list;
    list.resize(200, 200);
    list.show();
    QStringList rows;
    for (int i = 0; i < 100; ++i)
        rows << QString::number(i);
    list.setItems(rows);

    // Pairs of selected row and expected top row. 4 gives 1 and 50 gives 47; 3, 0 and no selection
    // (-1) all give 0. The top row is reset to 20 before each case.
    const std::pair<int, int> cases[] = {{4, 1}, {3, 0}, {0, 0}, {-1, 0}, {50, 47}};
    for (const auto& [selected, top] : cases) {
        list.setTopIndex(20);
        ASSERT_TRUE(list.setListIndex(selected));
        modMP3Details::Scroll_List_To_Selection(list);
        EXPECT_EQ(list.TopIndex(), top) << "selected row " << selected;
    }
}

}  // namespace
