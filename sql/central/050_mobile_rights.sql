-- Central database: the rights of the field staff's phones. The right definitions come with the
-- mobile side of the installation; the program only reads them and stores the chosen value of
-- every right per device.
-- Every piece between "GO" lines is sent to the server as one statement.

-- Right definitions. `Secenek` holds the possible values separated by "|" (empty entries kept).
CREATE TABLE IF NOT EXISTS `mobil_yetkitanim` (
  `TanimKod` VARCHAR(50)   NOT NULL,
  `Aciklama` VARCHAR(255)  NULL DEFAULT NULL,
  `Secenek`  VARCHAR(1000) NULL DEFAULT NULL,
  `Uyari`    VARCHAR(255)  NULL DEFAULT NULL,
  PRIMARY KEY (`TanimKod`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Chosen rights of a device: one row per device and right. `Durum` is the position of the chosen
-- value in the definition's `Secenek` list, counted from 0; -1 when none is chosen. The column
-- order is fixed (row id, code, position, serial number).
CREATE TABLE IF NOT EXISTS `mobil_yetki` (
  `Id`       INT NOT NULL AUTO_INCREMENT,
  `TanimKod` VARCHAR(50)  NOT NULL DEFAULT '',
  `Durum`    INT NOT NULL DEFAULT -1,
  `SeriNo`   VARCHAR(250) NOT NULL DEFAULT '',
  PRIMARY KEY (`Id`),
  UNIQUE KEY `uq_mobil_yetki_SeriNo_TanimKod` (`SeriNo`, `TanimKod`),
  KEY `ix_mobil_yetki_TanimKod` (`TanimKod`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
