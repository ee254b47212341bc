-- The tables of Callbase.dat. Columns stand in their ordinal order: several are read by
-- position, so never insert a column in front of another. Text columns compare and sort without
-- regard to case. Yes/no columns hold -1 (yes) or 0 (no). Keys are unique indexes, not the row
-- id, so that a table walked without an ORDER BY keeps the order in which its rows were added.

CREATE TABLE Options (
  OptID INTEGER NOT NULL,
  Value NUMERIC,
  Text TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX Options_key ON Options (OptID);

CREATE TABLE Calls (
  CallID INTEGER NOT NULL,          -- 0
  CGroup INTEGER,                   -- 1
  "Index" INTEGER,                  -- 2
  Name TEXT COLLATE NOCASE,         -- 3
  Short TEXT COLLATE NOCASE,        -- 4
  "Key" TEXT COLLATE NOCASE,        -- 5
  Definition TEXT COLLATE NOCASE,   -- 6
  Beats TEXT COLLATE NOCASE,        -- 7
  HBeats NUMERIC,                   -- 8
  Gen INTEGER,                      -- 9
  Var INTEGER,                      -- 10
  Hex INTEGER,                      -- 11
  HexZ INTEGER,                     -- 12 yes/no
  CT4 INTEGER,                      -- 13 yes/no
  Out4 INTEGER,                     -- 14 yes/no
  Spk TEXT COLLATE NOCASE,          -- 15
  SpkCheck INTEGER,                 -- 16 yes/no
  Voice1 TEXT COLLATE NOCASE,       -- 17
  Voice2 TEXT COLLATE NOCASE,       -- 18
  Voice3 TEXT COLLATE NOCASE,       -- 19
  Voice4 TEXT COLLATE NOCASE,       -- 20
  Voice5 TEXT COLLATE NOCASE,       -- 21
  Voice6 TEXT COLLATE NOCASE,       -- 22
  SpkDE NUMERIC,                    -- 23 the German word set's spoken name or flag
  Voice1DE TEXT COLLATE NOCASE,     -- 24
  Voice2DE TEXT COLLATE NOCASE,     -- 25
  Voice3DE TEXT COLLATE NOCASE,     -- 26
  Voice4DE TEXT COLLATE NOCASE,     -- 27
  Voice5DE TEXT COLLATE NOCASE,     -- 28
  Voice6DE TEXT COLLATE NOCASE,     -- 29
  SpkCheckDE INTEGER                -- 30 yes/no
);
CREATE UNIQUE INDEX Calls_key ON Calls (CallID);

CREATE TABLE CallGroups (
  CGroup INTEGER NOT NULL,
  Name TEXT COLLATE NOCASE,
  "Index" INTEGER
);
CREATE UNIQUE INDEX CallGroups_key ON CallGroups (CGroup);

CREATE TABLE Moves (
  MvID INTEGER NOT NULL,
  CallID INTEGER,
  FormID INTEGER,
  Move TEXT COLLATE NOCASE,
  Roll TEXT COLLATE NOCASE,
  Customized INTEGER                -- yes/no
);
CREATE UNIQUE INDEX Moves_key ON Moves (MvID);
CREATE INDEX Moves_form ON Moves (FormID);
CREATE INDEX Moves_call ON Moves (CallID);

CREATE TABLE HexMoves (
  MvID INTEGER NOT NULL,
  CallID INTEGER,
  FormID INTEGER,
  Move TEXT COLLATE NOCASE,
  Roll TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX HexMoves_key ON HexMoves (MvID);
CREATE INDEX HexMoves_form ON HexMoves (FormID);
CREATE INDEX HexMoves_call ON HexMoves (CallID);

CREATE TABLE Formations (
  FormID INTEGER NOT NULL,          -- 0
  Dancer1 TEXT, Dancer2 TEXT, Dancer3 TEXT, Dancer4 TEXT,   -- 1..4
  Dancer5 TEXT, Dancer6 TEXT, Dancer7 TEXT, Dancer8 TEXT,   -- 5..8
  ActHD TEXT,                       -- 9
  ActSD TEXT,                       -- 10
  ActCT TEXT,                       -- 11
  ActEND TEXT,                      -- 12
  ActVCT TEXT,                      -- 13
  ActVEND TEXT,                     -- 14
  ActINF TEXT,                      -- 15
  ActOUTF TEXT,                     -- 16
  ActBX TEXT,                       -- 17
  ActBL TEXT,                       -- 18
  ActCPL1 TEXT,                     -- 19
  ActCPL2 TEXT,                     -- 20
  MirrDef TEXT,                     -- 21
  Name TEXT COLLATE NOCASE,         -- 22
  FGroup NUMERIC,                   -- 23
  "Index" INTEGER,                  -- 24
  OutAL TEXT,                       -- 25
  OutSW TEXT,                       -- 26
  OutSWPR TEXT,                     -- 27
  OutHOME TEXT,                     -- 28
  Description TEXT COLLATE NOCASE,  -- 29
  Asym INTEGER,                     -- 30
  ArrCode TEXT,                     -- 31
  SGroup TEXT,                      -- 32
  Key1 TEXT,                        -- 33
  Key2 TEXT,                        -- 34
  Split TEXT,                       -- 35
  Rev TEXT,                         -- 36
  CTName TEXT COLLATE NOCASE,       -- 37
  HexPos1 TEXT,                     -- 38
  HexPos2 TEXT,                     -- 39
  Planes TEXT                       -- 40
);
CREATE UNIQUE INDEX Formations_key ON Formations (FormID);

CREATE TABLE HexForms (
  FormID INTEGER NOT NULL,          -- 0
  Dancer1 TEXT, Dancer2 TEXT, Dancer3 TEXT, Dancer4 TEXT,     -- 1..4
  Dancer5 TEXT, Dancer6 TEXT, Dancer7 TEXT, Dancer8 TEXT,     -- 5..8
  Dancer9 TEXT, Dancer10 TEXT, Dancer11 TEXT, Dancer12 TEXT,  -- 9..12
  ActHD TEXT,                       -- 13
  ActSD TEXT,                       -- 14
  ActCT TEXT,                       -- 15
  ActEND TEXT,                      -- 16
  ActVCT TEXT,                      -- 17
  ActVEND TEXT,                     -- 18
  ActINF TEXT,                      -- 19
  ActOUTF TEXT,                     -- 20
  ActBX TEXT,                       -- 21
  ActBL TEXT,                       -- 22
  Pairs TEXT,                       -- 23
  Name TEXT COLLATE NOCASE,         -- 24
  FGroup NUMERIC,                   -- 25
  "Index" INTEGER,                  -- 26
  Description TEXT COLLATE NOCASE,  -- 27
  OutAL TEXT,                       -- 28
  OutSW TEXT,                       -- 29
  OutSWPR TEXT,                     -- 30
  OutHOME TEXT,                     -- 31
  ArrCode TEXT,                     -- 32
  SGroup TEXT,                      -- 33
  Key1 TEXT,                        -- 34
  Key2 TEXT,                        -- 35
  ZCode TEXT,                       -- 36
  CTForm INTEGER,                   -- 37
  CTText TEXT,                      -- 38
  Split TEXT                        -- 39
);
CREATE UNIQUE INDEX HexForms_key ON HexForms (FormID);

CREATE TABLE FormGroups (
  FGroup INTEGER NOT NULL,          -- 0
  Name TEXT COLLATE NOCASE,         -- 1
  "Index" INTEGER,                  -- 2
  Lab1 TEXT, Lab2 TEXT, Lab3 TEXT, Lab4 TEXT,   -- 3..6 captions of the rectangle's active-group labels
  Lab5 TEXT, Lab6 TEXT, Lab7 TEXT, Lab8 TEXT,   -- 7..10
  CTText TEXT                       -- 11
);
CREATE UNIQUE INDEX FormGroups_key ON FormGroups (FGroup);

CREATE TABLE Modules (
  ModID INTEGER NOT NULL,
  Name TEXT COLLATE NOCASE,
  Code TEXT,
  CGroup INTEGER,
  MGroup INTEGER,
  Tag TEXT,
  Text TEXT,
  Gen INTEGER,
  Forms TEXT
);
CREATE UNIQUE INDEX Modules_key ON Modules (ModID);

CREATE TABLE HexModules (
  ModID INTEGER NOT NULL,
  Name TEXT COLLATE NOCASE,
  Code TEXT,
  CGroup INTEGER,
  MGroup INTEGER,
  Tag TEXT,
  Text TEXT,
  Gen INTEGER,
  Forms TEXT
);
CREATE UNIQUE INDEX HexModules_key ON HexModules (ModID);

CREATE TABLE ModGroups (
  MGroup INTEGER NOT NULL,
  Name TEXT COLLATE NOCASE,
  "Index" INTEGER
);
CREATE UNIQUE INDEX ModGroups_key ON ModGroups (MGroup);

CREATE TABLE PlayMods (
  CNum INTEGER,
  VNum INTEGER,
  MNum INTEGER,
  ModID INTEGER NOT NULL,
  Name TEXT COLLATE NOCASE,
  MText TEXT,
  Code TEXT,
  FullText TEXT
);
CREATE INDEX PlayMods_key ON PlayMods (ModID);

CREATE TABLE ManMoves (
  ID INTEGER NOT NULL,
  Name TEXT COLLATE NOCASE,
  MForm TEXT,
  Beats INTEGER,
  Move TEXT,
  Hex INTEGER,                      -- yes/no
  FormID INTEGER
);
CREATE UNIQUE INDEX ManMoves_key ON ManMoves (ID);

CREATE TABLE Fields (
  "Index" INTEGER NOT NULL,
  "Left" REAL,
  Top REAL,
  Width REAL,
  CWidth REAL,
  CLeft REAL,
  CTop REAL
);
CREATE UNIQUE INDEX Fields_key ON Fields ("Index");

CREATE TABLE Patter (
  ID INTEGER NOT NULL,
  Name TEXT
);
CREATE UNIQUE INDEX Patter_key ON Patter (ID);

CREATE TABLE Help (
  HelpID INTEGER NOT NULL,
  Title TEXT COLLATE NOCASE,
  "Index" INTEGER,
  Text TEXT,
  Voice INTEGER                     -- yes/no
);
CREATE UNIQUE INDEX Help_key ON Help (HelpID);
