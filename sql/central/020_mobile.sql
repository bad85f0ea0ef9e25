-- Central database: the phones of the field staff. Devices register themselves; the program only
-- binds them to a company, a staff member and a cash box.

CREATE TABLE IF NOT EXISTS `mobil` (
  `SeriNo`          VARCHAR(250) NOT NULL,
  `Per_Id`          INT NOT NULL DEFAULT 0,
  `Sirket_Id`       INT NOT NULL DEFAULT 0,
  `KasaId`          INT NOT NULL DEFAULT 0,
  `Aciklama`        VARCHAR(250) NULL DEFAULT NULL,
  `MobilVersiyon`   VARCHAR(50)  NULL DEFAULT NULL,
  `AndroidVersiyon` VARCHAR(50)  NULL DEFAULT NULL,
  `KonumAyarlari`   VARCHAR(15)  NULL DEFAULT NULL,
  PRIMARY KEY (`SeriNo`),
  KEY `ix_mobil_Sirket_Id` (`Sirket_Id`),
  KEY `ix_mobil_Per_Id` (`Per_Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
