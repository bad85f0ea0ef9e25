-- Company database: the writers of invoices, their lines and ledger movements. An id of 0 inserts a
-- row, a positive id updates that row; the result is the row's id (the insert's own id, never a
-- MAX). The program calls them inside the transaction that saves the whole invoice.

DROP FUNCTION IF EXISTS `ch_fatura_iu`
GO
CREATE FUNCTION `ch_fatura_iu`(
  `P_FaturaId` INT, `P_KayitTipi` INT, `P_IslemTipi` INT, `P_CariId` INT, `P_PerId` INT, `P_FaturaSeri` VARCHAR(20),
  `P_FaturaNo` VARCHAR(30), `P_Tarih` DATE, `P_Saat` TIME, `P_FaturaTutar` DOUBLE, `P_IndirimTutar` DOUBLE,
  `P_KdvOran1` DOUBLE, `P_KdvTutar1` DOUBLE, `P_KdvOran2` DOUBLE, `P_KdvTutar2` DOUBLE, `P_KdvOran3` DOUBLE,
  `P_KdvTutar3` DOUBLE, `P_Tevkifat` INT, `P_OranPay` INT, `P_OranPayda` INT, `P_KdvTevkifat` DOUBLE,
  `P_GenelToplam` DOUBLE, `P_Aciklama` TEXT, `P_IrsaliyeList` TEXT, `P_FaturaDurum` INT, `P_TopluBakim` INT,
  `P_TopluAdet` INT, `P_TopluTutar` DOUBLE, `P_TopluAciklama` VARCHAR(255)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF IFNULL(`P_FaturaId`, 0) > 0 THEN
    UPDATE `ch_fatura`
       SET `KayitTipi` = `P_KayitTipi`, `IslemTipi` = `P_IslemTipi`, `CariId` = `P_CariId`, `PerId` = IFNULL(`P_PerId`, 0),
           `FaturaSeri` = IFNULL(`P_FaturaSeri`, ''), `FaturaNo` = IFNULL(`P_FaturaNo`, ''), `Tarih` = `P_Tarih`,
           `Saat` = `P_Saat`, `FaturaTutar` = IFNULL(`P_FaturaTutar`, 0), `IndirimTutar` = IFNULL(`P_IndirimTutar`, 0),
           `KdvOran1` = IFNULL(`P_KdvOran1`, 0), `KdvTutar1` = IFNULL(`P_KdvTutar1`, 0),
           `KdvOran2` = IFNULL(`P_KdvOran2`, 0), `KdvTutar2` = IFNULL(`P_KdvTutar2`, 0),
           `KdvOran3` = IFNULL(`P_KdvOran3`, 0), `KdvTutar3` = IFNULL(`P_KdvTutar3`, 0),
           `Tevkifat` = IFNULL(`P_Tevkifat`, 0), `OranPay` = IFNULL(`P_OranPay`, 0), `OranPayda` = IFNULL(`P_OranPayda`, 0),
           `KdvTevkifat` = IFNULL(`P_KdvTevkifat`, 0), `GenelToplam` = IFNULL(`P_GenelToplam`, 0),
           `Aciklama` = `P_Aciklama`, `IrsaliyeList` = `P_IrsaliyeList`, `FaturaDurum` = IFNULL(`P_FaturaDurum`, 0),
           `TopluBakim` = IFNULL(`P_TopluBakim`, 0), `TopluAdet` = IFNULL(`P_TopluAdet`, 0),
           `TopluTutar` = IFNULL(`P_TopluTutar`, 0), `TopluAciklama` = `P_TopluAciklama`
     WHERE `FaturaId` = `P_FaturaId`;
    RETURN `P_FaturaId`;
  END IF;
  INSERT INTO `ch_fatura` (`KayitTipi`, `IslemTipi`, `CariId`, `PerId`, `FaturaSeri`, `FaturaNo`, `Tarih`, `Saat`,
                           `FaturaTutar`, `IndirimTutar`, `KdvOran1`, `KdvTutar1`, `KdvOran2`, `KdvTutar2`, `KdvOran3`,
                           `KdvTutar3`, `Tevkifat`, `OranPay`, `OranPayda`, `KdvTevkifat`, `GenelToplam`, `Aciklama`,
                           `IrsaliyeList`, `FaturaDurum`, `TopluBakim`, `TopluAdet`, `TopluTutar`, `TopluAciklama`)
  VALUES (`P_KayitTipi`, `P_IslemTipi`, `P_CariId`, IFNULL(`P_PerId`, 0), IFNULL(`P_FaturaSeri`, ''), IFNULL(`P_FaturaNo`, ''),
          `P_Tarih`, `P_Saat`, IFNULL(`P_FaturaTutar`, 0), IFNULL(`P_IndirimTutar`, 0), IFNULL(`P_KdvOran1`, 0),
          IFNULL(`P_KdvTutar1`, 0), IFNULL(`P_KdvOran2`, 0), IFNULL(`P_KdvTutar2`, 0), IFNULL(`P_KdvOran3`, 0),
          IFNULL(`P_KdvTutar3`, 0), IFNULL(`P_Tevkifat`, 0), IFNULL(`P_OranPay`, 0), IFNULL(`P_OranPayda`, 0),
          IFNULL(`P_KdvTevkifat`, 0), IFNULL(`P_GenelToplam`, 0), `P_Aciklama`, `P_IrsaliyeList`, IFNULL(`P_FaturaDurum`, 0),
          IFNULL(`P_TopluBakim`, 0), IFNULL(`P_TopluAdet`, 0), IFNULL(`P_TopluTutar`, 0), `P_TopluAciklama`);
  RETURN LAST_INSERT_ID();
END
GO

DROP FUNCTION IF EXISTS `ch_faturadetay_iu`
GO
CREATE FUNCTION `ch_faturadetay_iu`(
  `P_FaturaDetayId` INT, `P_FaturaId` INT, `P_TesisId` INT, `P_DepoId` INT, `P_Tarih` DATE, `P_BakimAy` INT,
  `P_StokId` INT, `P_StokKodu` VARCHAR(50), `P_StokAdi` VARCHAR(300), `P_StokBirim` VARCHAR(50), `P_BirimFiyat` DOUBLE,
  `P_DovizTipi` VARCHAR(10), `P_DovizKuru` DOUBLE, `P_Adet` DOUBLE, `P_KdvOran` INT, `P_Garantili` INT,
  `P_FiyatTipi` INT, `P_Aciklama` VARCHAR(255)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF IFNULL(`P_FaturaDetayId`, 0) > 0 THEN
    UPDATE `ch_faturadetay`
       SET `FaturaId` = `P_FaturaId`, `TesisId` = IFNULL(`P_TesisId`, 0), `DepoId` = IFNULL(`P_DepoId`, 0),
           `Tarih` = `P_Tarih`, `BakimAy` = IFNULL(`P_BakimAy`, 0), `StokId` = IFNULL(`P_StokId`, 0),
           `StokKodu` = `P_StokKodu`, `StokAdi` = `P_StokAdi`, `StokBirim` = `P_StokBirim`,
           `BirimFiyat` = IFNULL(`P_BirimFiyat`, 0), `DovizTipi` = `P_DovizTipi`, `DovizKuru` = IFNULL(`P_DovizKuru`, 1),
           `Adet` = IFNULL(`P_Adet`, 0), `KdvOran` = IFNULL(`P_KdvOran`, 0), `Garantili` = IFNULL(`P_Garantili`, 0),
           `FiyatTipi` = IFNULL(`P_FiyatTipi`, 0), `Aciklama` = `P_Aciklama`
     WHERE `FaturaDetayId` = `P_FaturaDetayId`;
    RETURN `P_FaturaDetayId`;
  END IF;
  INSERT INTO `ch_faturadetay` (`FaturaId`, `TesisId`, `DepoId`, `Tarih`, `BakimAy`, `StokId`, `StokKodu`, `StokAdi`,
                                `StokBirim`, `BirimFiyat`, `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`, `Garantili`,
                                `FiyatTipi`, `Aciklama`)
  VALUES (`P_FaturaId`, IFNULL(`P_TesisId`, 0), IFNULL(`P_DepoId`, 0), `P_Tarih`, IFNULL(`P_BakimAy`, 0), IFNULL(`P_StokId`, 0),
          `P_StokKodu`, `P_StokAdi`, `P_StokBirim`, IFNULL(`P_BirimFiyat`, 0), `P_DovizTipi`, IFNULL(`P_DovizKuru`, 1),
          IFNULL(`P_Adet`, 0), IFNULL(`P_KdvOran`, 0), IFNULL(`P_Garantili`, 0), IFNULL(`P_FiyatTipi`, 0), `P_Aciklama`);
  RETURN LAST_INSERT_ID();
END
GO

-- One ledger movement. SMSMesajId is not a parameter: it keeps its value (0 for a new row).
DROP FUNCTION IF EXISTS `ch_carihareket_iu`
GO
CREATE FUNCTION `ch_carihareket_iu`(
  `P_CariHareketId` INT, `P_CariId` INT, `P_Tarih` DATE, `P_MakbuzNo` VARCHAR(50), `P_KayitTipi` INT, `P_KayitId` INT,
  `P_Borc` DOUBLE, `P_Alacak` DOUBLE, `P_Aciklama` TEXT, `P_PerId` INT, `P_Tahsildar` VARCHAR(100)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF IFNULL(`P_CariHareketId`, 0) > 0 THEN
    UPDATE `ch_carihareket`
       SET `CariId` = `P_CariId`, `Tarih` = `P_Tarih`, `MakbuzNo` = `P_MakbuzNo`, `KayitTipi` = `P_KayitTipi`,
           `KayitId` = IFNULL(`P_KayitId`, 0), `Borc` = IFNULL(`P_Borc`, 0), `Alacak` = IFNULL(`P_Alacak`, 0),
           `Aciklama` = `P_Aciklama`, `PerId` = IFNULL(`P_PerId`, 0), `Tahsildar` = `P_Tahsildar`
     WHERE `CariHareketId` = `P_CariHareketId`;
    RETURN `P_CariHareketId`;
  END IF;
  INSERT INTO `ch_carihareket` (`CariId`, `Tarih`, `MakbuzNo`, `KayitTipi`, `KayitId`, `Borc`, `Alacak`, `Aciklama`,
                                `PerId`, `Tahsildar`)
  VALUES (`P_CariId`, `P_Tarih`, `P_MakbuzNo`, `P_KayitTipi`, IFNULL(`P_KayitId`, 0), IFNULL(`P_Borc`, 0),
          IFNULL(`P_Alacak`, 0), `P_Aciklama`, IFNULL(`P_PerId`, 0), `P_Tahsildar`);
  RETURN LAST_INSERT_ID();
END
GO

-- The lines and the ledger movement of an invoice are found by the invoice.
ALTER TABLE `ch_fatura` ADD KEY IF NOT EXISTS `ix_ch_fatura_Cari_No` (`CariId`, `FaturaSeri`, `FaturaNo`)
GO
