-- Central database: the saving functions of users and of the firm's own data. Each is called in a
-- SELECT and returns the id of the row it wrote.

DROP FUNCTION IF EXISTS `kullanici_iu`
GO
CREATE FUNCTION `kullanici_iu`(
  `P_KullaniciId` INT,
  `P_KullaniciAdi` VARCHAR(50),
  `P_AdiSoyadi` VARCHAR(100),
  `P_Unvani` VARCHAR(100),
  `P_Departman` VARCHAR(100),
  `P_Telefon1` VARCHAR(30),
  `P_Telefon2` VARCHAR(30),
  `P_EPosta` VARCHAR(255)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  -- The password is never passed here; it is set on its own.
  IF EXISTS (SELECT 1 FROM `kullanici` WHERE `KullaniciId` = `P_KullaniciId`) THEN
    UPDATE `kullanici`
       SET `KullaniciAdi` = `P_KullaniciAdi`, `AdiSoyadi` = IFNULL(`P_AdiSoyadi`, ''), `Unvani` = IFNULL(`P_Unvani`, ''),
           `Departman` = IFNULL(`P_Departman`, ''), `Telefon1` = IFNULL(`P_Telefon1`, ''),
           `Telefon2` = IFNULL(`P_Telefon2`, ''), `EPosta` = IFNULL(`P_EPosta`, '')
     WHERE `KullaniciId` = `P_KullaniciId`;
    RETURN `P_KullaniciId`;
  END IF;
  INSERT INTO `kullanici` (`KullaniciAdi`, `AdiSoyadi`, `Unvani`, `Departman`, `Telefon1`, `Telefon2`, `EPosta`)
  VALUES (`P_KullaniciAdi`, IFNULL(`P_AdiSoyadi`, ''), IFNULL(`P_Unvani`, ''), IFNULL(`P_Departman`, ''),
          IFNULL(`P_Telefon1`, ''), IFNULL(`P_Telefon2`, ''), IFNULL(`P_EPosta`, ''));
  RETURN LAST_INSERT_ID();
END
GO

DROP FUNCTION IF EXISTS `firmabilgisi_iu`
GO
CREATE FUNCTION `firmabilgisi_iu`(
  `P_FirmaAdi` VARCHAR(255),
  `P_YetkiliAdi` VARCHAR(100),
  `P_Unvani` VARCHAR(100),
  `P_Departman` VARCHAR(100),
  `P_Telefon1` VARCHAR(30),
  `P_Telefon2` VARCHAR(30),
  `P_Fax` VARCHAR(30),
  `P_Adres` VARCHAR(255),
  `P_Ilce` VARCHAR(50),
  `P_Il` VARCHAR(50),
  `P_VDaire` VARCHAR(100),
  `P_VNo` VARCHAR(20),
  `P_Web` VARCHAR(255),
  `P_EPosta` VARCHAR(255),
  `P_Iban` VARCHAR(50),
  `P_Mersis` VARCHAR(50),
  `P_FaturaSeri` VARCHAR(10),
  `P_FaturaNo` VARCHAR(20),
  `P_EArsivSeri` VARCHAR(10),
  `P_EArsivNo` VARCHAR(20),
  `P_EFaturaUser` VARCHAR(255),
  `P_EFaturaPass` VARCHAR(255),
  `P_ApiKey` VARCHAR(255)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  -- The firm has one row: an existing row is updated, otherwise one is inserted.
  IF EXISTS (SELECT 1 FROM `firmabilgisi`) THEN
    UPDATE `firmabilgisi`
       SET `FirmaAdi` = `P_FirmaAdi`, `YetkiliAdi` = `P_YetkiliAdi`, `Unvani` = `P_Unvani`, `Departman` = `P_Departman`,
           `Telefon1` = `P_Telefon1`, `Telefon2` = `P_Telefon2`, `Fax` = `P_Fax`, `Adres` = `P_Adres`, `Ilce` = `P_Ilce`,
           `Il` = `P_Il`, `VDaire` = `P_VDaire`, `VNo` = `P_VNo`, `Web` = `P_Web`, `EPosta` = `P_EPosta`,
           `IBAN` = `P_Iban`, `MERSIS` = `P_Mersis`, `EFaturaSeri` = `P_FaturaSeri`, `EFaturaNo` = `P_FaturaNo`,
           `EArsivSeri` = `P_EArsivSeri`, `EArsivNo` = `P_EArsivNo`, `EFaturaUser` = `P_EFaturaUser`,
           `EFaturaPassword` = `P_EFaturaPass`, `EFaturaApiKey` = `P_ApiKey`;
    RETURN (SELECT MAX(`FirmaId`) FROM `firmabilgisi`);
  END IF;
  INSERT INTO `firmabilgisi` (`FirmaAdi`, `YetkiliAdi`, `Unvani`, `Departman`, `Telefon1`, `Telefon2`, `Fax`, `Adres`,
                              `Ilce`, `Il`, `VDaire`, `VNo`, `Web`, `EPosta`, `IBAN`, `MERSIS`, `EFaturaSeri`,
                              `EFaturaNo`, `EArsivSeri`, `EArsivNo`, `EFaturaUser`, `EFaturaPassword`, `EFaturaApiKey`)
  VALUES (`P_FirmaAdi`, `P_YetkiliAdi`, `P_Unvani`, `P_Departman`, `P_Telefon1`, `P_Telefon2`, `P_Fax`, `P_Adres`,
          `P_Ilce`, `P_Il`, `P_VDaire`, `P_VNo`, `P_Web`, `P_EPosta`, `P_Iban`, `P_Mersis`, `P_FaturaSeri`,
          `P_FaturaNo`, `P_EArsivSeri`, `P_EArsivNo`, `P_EFaturaUser`, `P_EFaturaPass`, `P_ApiKey`);
  RETURN LAST_INSERT_ID();
END
GO

-- Sender e-mail accounts. The user name and password arrive scrambled; a NULL password keeps the
-- stored one (the account window never shows a stored password, so an unchanged box sends NULL).
-- An unknown id inserts a new account. A sender name that another account has is refused by its
-- unique key (error 1062).
DROP FUNCTION IF EXISTS `eposta_ayarlar_iu`
GO
CREATE FUNCTION `eposta_ayarlar_iu`(
  `P_EPostaId` INT,
  `P_GonderenAdi` VARCHAR(100),
  `P_EPostaAdi` VARCHAR(255),
  `P_KullaniciAdi` VARCHAR(255),
  `P_Sifre` VARCHAR(255),
  `P_STMPSunucu` VARCHAR(255),
  `P_Port` INT,
  `P_UseSSL` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM `eposta_ayarlar` WHERE `EPostaId` = `P_EPostaId`) THEN
    UPDATE `eposta_ayarlar`
       SET `GonderenAdi` = `P_GonderenAdi`, `EPostaAdi` = `P_EPostaAdi`, `KullaniciAdi` = `P_KullaniciAdi`,
           `Sifre` = IFNULL(`P_Sifre`, `Sifre`), `STMPSunucu` = `P_STMPSunucu`, `Port` = `P_Port`,
           `UseSSL` = IF(`P_UseSSL` = 1, 1, 0)
     WHERE `EPostaId` = `P_EPostaId`;
    RETURN `P_EPostaId`;
  END IF;
  INSERT INTO `eposta_ayarlar` (`GonderenAdi`, `EPostaAdi`, `KullaniciAdi`, `Sifre`, `STMPSunucu`, `Port`, `UseSSL`)
  VALUES (`P_GonderenAdi`, `P_EPostaAdi`, `P_KullaniciAdi`, IFNULL(`P_Sifre`, ''), `P_STMPSunucu`, `P_Port`,
          IF(`P_UseSSL` = 1, 1, 0));
  RETURN LAST_INSERT_ID();
END
GO
