-- Company database: the result codes a new installation starts with, one for each result state, so
-- that fault and maintenance visits can be closed, kept under follow-up or marked out of service
-- before the firm defines its own. The program goes by the state (Durum), never by these ids; the
-- rows can be renamed or removed in the result definitions window.

INSERT IGNORE INTO `sonuc` (`SonucId`, `Tipi`, `GrupId`, `Sonuc`, `Durum`, `YerBelirt`) VALUES
  (1, 0, 0, 'Fiş Kapanış', 1, 0),
  (2, 0, 0, 'Takip Edilecek', 2, 0),
  (3, 0, 0, 'Servis Dışı', 3, 0)
GO
