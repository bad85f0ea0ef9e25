-- Central database: companies, users and their rights.
-- Every piece between "GO" lines is sent to the server as one statement.

CREATE TABLE IF NOT EXISTS `sirketler` (
  `Id`         INT NOT NULL AUTO_INCREMENT,
  `Sirket`     VARCHAR(64)  NOT NULL COMMENT 'database name of the company',
  `Sirket_Adi` VARCHAR(255) NOT NULL DEFAULT '',
  `Yili`       INT NOT NULL DEFAULT 0,
  `Devir`      VARCHAR(64)  NULL DEFAULT NULL COMMENT 'database the company was created from',
  PRIMARY KEY (`Id`),
  UNIQUE KEY `uq_sirketler_Sirket` (`Sirket`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `kullanici` (
  `KullaniciId`  INT NOT NULL AUTO_INCREMENT,
  `KullaniciAdi` VARCHAR(50)  NOT NULL,
  `Sifre`        VARCHAR(255) NOT NULL DEFAULT '' COMMENT 'salted password digest (or an older MD5 digest)',
  `AdiSoyadi`    VARCHAR(100) NOT NULL DEFAULT '',
  `Unvani`       VARCHAR(100) NOT NULL DEFAULT '',
  `Departman`    VARCHAR(100) NOT NULL DEFAULT '',
  `Telefon1`     VARCHAR(30)  NOT NULL DEFAULT '',
  `Telefon2`     VARCHAR(30)  NOT NULL DEFAULT '',
  `EPosta`       VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (`KullaniciId`),
  UNIQUE KEY `uq_kullanici_KullaniciAdi` (`KullaniciAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `kullanicisirket` (
  `KullaniciId` INT NOT NULL,
  `SirketId`    INT NOT NULL,
  `Yetki`       TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`KullaniciId`, `SirketId`),
  KEY `ix_kullanicisirket_SirketId` (`SirketId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `kullaniciekran` (
  `EkranNo`  INT NOT NULL,
  `EkranAdi` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`EkranNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `kullaniciyetki` (
  `KullaniciId` INT NOT NULL,
  `EkranNo`     INT NOT NULL,
  `Okuma`       TINYINT NOT NULL DEFAULT 0,
  `Yazma`       TINYINT NOT NULL DEFAULT 0,
  `Silme`       TINYINT NOT NULL DEFAULT 0,
  `Rapor`       TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (`KullaniciId`, `EkranNo`),
  KEY `ix_kullaniciyetki_EkranNo` (`EkranNo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
