#pragma once
// The places of the media library window's panes, in twips, and the rules that fit them to the
// window's inner size. Pure data, so the rules are tested without a window.

namespace library {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The panes and controls the resize rules touch; the others keep their design places.
struct LibraryLayout {
    Box Picture6, txtSongSearch, Shape6, Shape7, Shape1;
    Box Picture8, Picture14, Picture15, lstPlaylists;
    Box List3, lstSongArtist, lstSongTitle, lstSongAlbum;
    Box Picture5, Picture11, lstSelectAlbum, Picture1, txtSearchAlbum, Shape5;
    Box Picture7, Image13, Picture12, Image14;
};

// The design places, with the bottom bar at Left 80 as the window's load leaves it.
LibraryLayout designLayout();

// The resize rules in their order, each on the results of the ones before. Nothing while the
// window is minimised; a rule whose result is a negative size is skipped (zero is applied).
void applyResizeRules(LibraryLayout& layout, int innerWidth, int innerHeight, bool minimised);

}  // namespace library
