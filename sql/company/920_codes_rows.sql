-- Company database: constant rows of the currency list that every company needs.

-- The base currency: id 1, the Turkish lira. DovizTipi is the symbol shown in the currency drop-downs
-- and written on document lines ("TL"); KisaAdi is the international code, by which the daily rates of
-- the central bank are matched (the base currency itself never gets a rate).
INSERT IGNORE INTO `doviz` (`DovizId`, `DovizTipi`, `KisaAdi`, `DovizAdi`) VALUES
  (1, 'TL', 'TRY', 'Türk Lirası')
GO
