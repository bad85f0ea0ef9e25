-- Company database: the three reserved stock cards every company has. Ids 1 to 3 are the charge
-- items of the settings (general service, fault service fee, maintenance fee), found by their
-- codes HZM, ARZ and BKM; they are not goods, cannot be deleted and their code and name are not
-- edited in the card window. Prices are in lira (currency 1); existing rows are left alone.

INSERT IGNORE INTO `dp_stok` (`StokId`, `StokKodu`, `StokAdi`, `KisaAdi`, `DovizId`, `Kdv`, `MobilGoster`) VALUES
  (1, 'HZM', 'Hizmet Bedeli', 'Hizmet', 1, 20, 0),
  (2, 'ARZ', 'Arıza Servis Ücreti', 'Arıza', 1, 20, 0),
  (3, 'BKM', 'Bakım Ücreti', 'Bakım', 1, 20, 0)
GO
