/*
 * Holds the library window's pane places as plain numbers and replays the window's resize rules on
 * them. designLayout gives the starting places; applyResizeRules rewrites widths, heights and two
 * positions from the inner size, each rule reading what the earlier ones set: Picture6 feeds the
 * search box, the shapes and Picture7, Picture8 feeds the song lists and Picture12, and Picture5
 * feeds the album pane.
 */
#include "library/LibraryLayout.h"

#include <initializer_list>

namespace library {

namespace {

void setWidth(Box& box, int width)
{
    if (width >= 0)
        box.width = width;
}

void setHeight(Box& box, int height)
{
    if (height >= 0)
        box.height = height;
}

}  // namespace

LibraryLayout designLayout()
{
    LibraryLayout l;
    l.Picture6 = {80, 4440, 5415, 840};
    l.txtSongSearch = {880, 90, 4215, 285};
    l.Shape7 = {-10, 0, 5295, 470};
    l.Shape6 = {-15, 450, 5295, 750};
    l.Shape1 = {0, 0, 8775, 1215};
    l.Picture14 = {240, 540, 2655, 3375};
    l.Picture15 = {0, 0, 2655, 1575};
    l.lstPlaylists = {60, 60, 2535, 990};
    l.Picture8 = {3000, 3420, 6975, 945};
    l.List3 = {60, 60, 1575, 780};
    l.lstSongArtist = {60, 60, 2835, 780};
    l.lstSongTitle = {2970, 60, 2840, 780};
    l.lstSongAlbum = {5880, 60, 975, 780};
    l.Picture5 = {8160, 540, 2055, 1910};
    l.Picture11 = {8160, 240, 1695, 270};
    l.lstSelectAlbum = {60, 60, 1815, 1785};
    l.Picture1 = {8160, 2490, 2055, 460};
    l.txtSearchAlbum = {960, 90, 885, 285};
    l.Shape5 = {0, 0, 1935, 465};
    l.Picture7 = {3480, 510, 1635, 310};
    l.Image13 = {0, 0, 1695, 270};
    l.Picture12 = {3000, 3120, 6975, 270};
    l.Image14 = {0, 0, 6975, 270};
    return l;
}

void applyResizeRules(LibraryLayout& l, int w, int h, bool minimised)
{
    if (minimised)
        return;
    // The top is set with no check, so a window shorter than the bar plus 90 twips gives a
    // negative top.
    l.Picture6.top = h - l.Picture6.height - 90;
    // With an inner width of 9000 the bar is 9000 - 80 - 80 = 8840 wide, and the search box then
    // 8840 - 880 - 80 = 7880.
    setWidth(l.Picture6, w - l.Picture6.left - 80);
    setWidth(l.txtSongSearch, l.Picture6.width - l.txtSongSearch.left - 80);
    setWidth(l.Shape6, l.Picture6.width + 30);
    setWidth(l.Shape7, l.Picture6.width + 30);
    setWidth(l.Shape1, w);
    setHeight(l.Shape1, h);
    // The side panes end 240 twips above the bottom bar, whatever its height.
    setHeight(l.Picture8, h - l.Picture8.top - 240 - l.Picture6.height);
    setHeight(l.Picture14, h - l.Picture14.top - 240 - l.Picture6.height);
    setHeight(l.Picture15, l.Picture14.height);
    setHeight(l.lstPlaylists, l.Picture15.height - 2 * l.lstPlaylists.top);
    setWidth(l.Picture8, w - l.Picture8.left - 240);
    // Each list's height is Picture8's less twice its own top of 60: a 945 twip Picture8 leaves
    // 825.
    for (Box* list : {&l.List3, &l.lstSongArtist, &l.lstSongTitle, &l.lstSongAlbum})
        setHeight(*list, l.Picture8.height - 2 * list->top);
    setWidth(l.List3, l.Picture8.width - 2 * l.List3.left);
    setWidth(l.lstSongAlbum, l.Picture8.width - l.lstSongAlbum.left - 60);
    setWidth(l.Picture5, w - l.Picture5.left - 240);
    setWidth(l.Picture11, l.Picture5.width);
    setWidth(l.lstSelectAlbum, l.Picture5.width - l.lstSelectAlbum.left - 60);
    setWidth(l.Picture1, l.Picture5.width);
    setWidth(l.txtSearchAlbum, l.Picture1.width - l.txtSearchAlbum.left - 90);
    setWidth(l.Shape5, l.Picture1.width);
    // Right-aligned within Picture6's new width, with no check on the result.
    l.Picture7.left = l.Picture6.width - l.Picture7.width;
    setWidth(l.Image13, l.Picture11.width);
    setWidth(l.Picture12, l.Picture8.width);
    setWidth(l.Image14, l.Picture12.width);
}

}  // namespace library
