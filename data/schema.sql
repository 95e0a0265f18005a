-- The main database: the label-stock catalogue, saved pages and templates with their
-- objects, and the named serial counters. Number text (" .5") is accepted by the
-- number columns; STRICT tables refuse what is not a number.
CREATE TABLE LABEL_TYPES (
  Model_Number TEXT,
  Label_Description TEXT,
  Height REAL,
  Width REAL
) STRICT;

CREATE TABLE save_page (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  page_type INTEGER,
  name TEXT CHECK (length(name) <= 20),
  description TEXT CHECK (length(description) <= 255),
  hlsize REAL,
  wlsize REAL,
  tmargin REAL,
  lmargin REAL,
  label_type TEXT CHECK (length(label_type) <= 38)
) STRICT;

CREATE TABLE save_barcode (
  id INTEGER,
  "top" REAL,
  "left" REAL,
  height REAL,
  width REAL,
  nwidth REAL,
  rotation INTEGER,
  density INTEGER,
  barcodetype INTEGER,
  pageid INTEGER,
  "DATA" TEXT,
  tag TEXT
) STRICT;

CREATE TABLE save_text (
  pageid INTEGER,
  height REAL,
  width REAL,
  fontatt INTEGER,
  text_data TEXT,
  fontname TEXT,
  "top" REAL,
  "left" REAL,
  fontsize REAL,
  forecolor INTEGER,
  tag TEXT,
  angle INTEGER,
  alignh INTEGER,
  alignv INTEGER,
  fontunderline INTEGER,
  fontitalic INTEGER
) STRICT;

CREATE TABLE PICTURE_DATA (
  PAGE_ID TEXT,
  PICTURE_HEIGHT REAL,
  PICTURE_WIDTH REAL,
  PICTURE_TOP REAL,
  PICTURE_LEFT REAL,
  FILE_NAME TEXT
) STRICT;

CREATE TABLE save_lines (
  pid INTEGER,
  x1 REAL,
  y1 REAL,
  x2 REAL,
  y2 REAL,
  width INTEGER
) STRICT;

CREATE TABLE save_shapes (
  pageid INTEGER,
  "left" REAL,
  "top" REAL,
  width REAL,
  height REAL,
  "type" INTEGER,
  borderwidth INTEGER,
  filled INTEGER,
  color INTEGER
) STRICT;

CREATE TABLE serial_tags (
  name TEXT,
  description TEXT,
  "start" REAL
) STRICT;
