/*
 * Shows a built-in HTML page in a text browser with a button below it. The constructor loads the
 * page once, and ShowTopic then brings the window forward and scrolls to a named anchor. Closing
 * hides the window and keeps it, so the same form can be opened again and again.
 */
#include "apps/pixmold/help_form.hpp"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// Qt::Window makes this a separate window even when it has a parent; the parent still owns and
// deletes it.
THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpForm");
  setWindowTitle("Help for Pix Molder");
  auto* layout = new QVBoxLayout(this);
  RichEdit1_ = new QTextBrowser(this);
  RichEdit1_->setObjectName("RichEdit1");
  RichEdit1_->setHtml(HelpText());
  layout->addWidget(RichEdit1_);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("CloseBtn");
  // close() hides the form without deleting it, because the delete-on-close attribute is not set
  // here. The main form can therefore keep its pointer.
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(620, 520);
}

// Works whether the window is hidden, already open or behind another one. The topic must match the
// name of an anchor in HelpText; "Features" is the one the page defines, and a name that is not
// found leaves the scroll position as it is.
void THelpForm::ShowTopic(const QString& topic) {
  show();
  raise();
  RichEdit1_->scrollToAnchor(topic);
}

// The button names in the table repeat the tool tips that the main form gives its speed buttons.
// Nothing ties the two together, so a changed tip, file name or size limit has to be changed in
// this text by hand as well.
QString THelpForm::HelpText() {
  // The raw string ends at the first closing parenthesis followed directly by a double quote, so
  // the page must not contain that pair. Quotes and line breaks need no escaping.
  return R"(<html><body>
<h2>Pixmold, the SHP sprite-file editor</h2>
<p>Pixmold shows the images of SHP sprite files, turns 24-bit Windows bitmaps into SHP images,
puts them into SHP files, repairs image headers and copies images between files by a script.</p>

<h3><a name="Features">Features</a></h3>
<p>Each speed button of the main window shows its name when the mouse rests on it.</p>
<table border="1" cellpadding="3" cellspacing="0">
<tr><th>Button</th><th>What it does</th></tr>
<tr><td>Load SHP file</td><td>Opens an SHP file. The memo lists its name, the number of images
and the largest last row and column indices. A file can also be named on the command line.</td></tr>
<tr><td>Show Image #</td><td>Shows the image whose number is in the <i>Image #</i> field in the
SHP window, in the image's own palette, or in the start-up palette when it has none or
<i>Use Full Pal</i> is checked.</td></tr>
<tr><td>Save SHP image as BMP</td><td>Writes the image shown last as a 24-bit bitmap; transparent
pixels take the key colour 255, 225, 225.</td></tr>
<tr><td>Load BMP from disk</td><td>Reads an uncompressed 24-bit bitmap of at most 839 x 649
pixels into the picture window.</td></tr>
<tr><td>Convert BMP to SHP</td><td>Matches the picture to the start-up palette (pixels in the key
colour become transparent) and writes the image as "New_shp.sdf" and as the one-image file
"New_shp.shp" beside the program. With <i>Vt-No Flash</i> checked, the colours the game cycles
are never chosen.</td></tr>
<tr><td>Replace Image # with new SHP image</td><td>Writes "Bignew.shp" beside the loaded file: the
loaded file with image # replaced by the converted image. With <i>Use Old Header</i> checked the
old image's header (sizes, offsets, box) is kept.</td></tr>
<tr><td>Add image to end of SHP file</td><td>Writes "Bignew.shp": the loaded file with the
converted image added as its last image.</td></tr>
<tr><td>Transfer SHP's</td><td>Opens the transfer window: each row of its script copies image
<i>Src I#</i> of "source/<i>Src File</i>.shp" over image <i>D. I#</i> of
"dest/<i>Dest File</i>.shp" (both folders beside the program, indices counted from 0). With
<i>Auto Mode</i> checked every complete row runs from the first; <i>Use 2 Palettes</i> re-matches
the copied pixels from the palette read by <i>Load Pal</i> to the start-up palette. Ctrl+C and
Ctrl+V copy one cell.</td></tr>
<tr><td>Stop Process</td><td>Stops a painting or a collage.</td></tr>
<tr><td>Load a color palette</td><td>Reads a JASC (Paintshop) palette as the start-up
palette.</td></tr>
<tr><td>Display current palette</td><td>Shows the colours of the palette in use in the SHP
window (black entries are left out).</td></tr>
<tr><td>View collage</td><td>Shows the images from image # on side by side.</td></tr>
<tr><td>Save SHP collage as bmp</td><td>Saves the picture of the SHP window as a bitmap.</td></tr>
<tr><td>Fix Header for Ferrolynx</td><td>Opens the header-fix window: <i>Show</i> decodes image #
without regard to its header and shows it three times enlarged; the arrows move the box (the
aqua lines mark its left column and top row); <i>Write</i> writes the new header into the loaded
file.</td></tr>
<tr><td>Help !</td><td>This page (also F1).</td></tr>
<tr><td>About Vt Pixmolder</td><td>The version.</td></tr>
</table>

<h3>Settings</h3>
<p>"Pixmold.cfg" beside the program: the first line 1 makes Pixmold read the start-up palette named
on line 2 and the window positions on lines 4 to 8, and write them back when it closes; 0 (or no
file) leaves the built-in palette and is never written.</p>
</body></html>)";
}
