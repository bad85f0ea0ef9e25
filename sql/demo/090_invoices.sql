-- The demo company's invoices of the last three months (dates relative to the day the demo is made,
-- never before the first day of its year): monthly maintenance fees of the maintenance customers'
-- sites, with parts from the store room and a few free lines at other VAT rates; two withholding
-- invoices (5/10, repair and maintenance of machinery), one with a discount, two cancelled ones
-- with their corrected copies; purchase invoices of parts into the store room. Sales invoices are
-- numbered in series "A". Every figure follows the program's money rule: line amount =
-- round(price × quantity), the discount spread over the bases in proportion, VAT per rate group,
-- withholding from the VAT total. Each active invoice has its ledger movement and each store-room
-- line its stock movement, as saving the invoice writes them.

INSERT INTO `ch_fatura` (`FaturaId`, `KayitTipi`, `IslemTipi`, `CariId`, `PerId`, `FaturaSeri`, `FaturaNo`, `Tarih`, `Saat`,
                         `FaturaTutar`, `IndirimTutar`, `KdvOran1`, `KdvTutar1`, `KdvOran2`, `KdvTutar2`, `KdvOran3`,
                         `KdvTutar3`, `Tevkifat`, `OranPay`, `OranPayda`, `KdvTevkifat`, `GenelToplam`, `Aciklama`,
                         `IrsaliyeList`, `FaturaDurum`) VALUES
  (101, 12, 1, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'T001'), 0, 'YAP', '2024118', CURDATE() - INTERVAL FLOOR(89 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '16:19:00', 1980, 0, 20, 396, 0, 0, 0, 0, 0, 0, 0, 0, 2376, '', '', 1),
  (102, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0001'), 0, 'A', '1', CURDATE() - INTERVAL FLOOR(88 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '09:16:00', 1800, 0, 20, 360, 0, 0, 0, 0, 0, 0, 0, 0, 2160, '', '', 1),
  (103, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0002'), 0, 'A', '2', CURDATE() - INTERVAL FLOOR(86 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '15:02:00', 2400, 0, 20, 480, 0, 0, 0, 0, 0, 0, 0, 0, 2880, '', '', 1),
  (104, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0003'), 0, 'A', '3', CURDATE() - INTERVAL FLOOR(84 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:48:00', 5172, 0, 20, 1034.4, 0, 0, 0, 0, 0, 0, 0, 0, 6206.4, '', '', 1),
  (105, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0004'), 0, 'A', '4', CURDATE() - INTERVAL FLOOR(81 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '10:27:00', 3693.6, 0, 20, 738.72, 0, 0, 0, 0, 1, 5, 10, 369.36, 4062.96, '', '', 1),
  (106, 12, 1, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'T003'), 0, 'KE', '000417', CURDATE() - INTERVAL FLOOR(80 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:40:00', 4655, 0, 20, 931, 0, 0, 0, 0, 0, 0, 0, 0, 5586, '', '', 1),
  (107, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0006'), 0, 'A', '5', CURDATE() - INTERVAL FLOOR(79 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '16:13:00', 5150, 0, 20, 1030, 0, 0, 0, 0, 0, 0, 0, 0, 6180, '', '', 1),
  (108, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0008'), 0, 'A', '6', CURDATE() - INTERVAL FLOOR(76 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:52:00', 2291, 0, 20, 440, 0, 0, 0, 0, 0, 0, 0, 0, 2731, '', '', 1),
  (109, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0009'), 0, 'A', '7', CURDATE() - INTERVAL FLOOR(74 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '11:38:00', 4050, 0, 20, 810, 0, 0, 0, 0, 0, 0, 0, 0, 4860, 'İptal: müşteri unvanı hatalı yazıldı', '', 0),
  (110, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0009'), 0, 'A', '8', CURDATE() - INTERVAL FLOOR(73 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '10:31:00', 4050, 0, 20, 810, 0, 0, 0, 0, 0, 0, 0, 0, 4860, '', '', 1),
  (111, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0010'), 0, 'A', '9', CURDATE() - INTERVAL FLOOR(70 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '15:10:00', 3021.6, 0, 20, 604.32, 0, 0, 0, 0, 0, 0, 0, 0, 3625.92, '', '', 1),
  (112, 12, 1, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'T005'), 0, 'MRT', '5512', CURDATE() - INTERVAL FLOOR(68 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:28:00', 3332, 0, 20, 666.4, 0, 0, 0, 0, 0, 0, 0, 0, 3998.4, '', '', 1),
  (113, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0011'), 0, 'A', '10', CURDATE() - INTERVAL FLOOR(66 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '11:42:00', 4550, 0, 20, 910, 0, 0, 0, 0, 1, 5, 10, 455, 5005, '', '', 1),
  (114, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0013'), 0, 'A', '11', CURDATE() - INTERVAL FLOOR(65 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '10:35:00', 2046.4, 0, 20, 409.28, 0, 0, 0, 0, 0, 0, 0, 0, 2455.68, '', '', 1),
  (115, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0012'), 0, 'A', '12', CURDATE() - INTERVAL FLOOR(63 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '16:21:00', 5900, 0, 20, 1180, 0, 0, 0, 0, 0, 0, 0, 0, 7080, '', '', 1),
  (116, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0014'), 0, 'A', '13', CURDATE() - INTERVAL FLOOR(60 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:00:00', 6300, 0, 20, 960, 10, 150, 0, 0, 0, 0, 0, 0, 7410, '', '', 1),
  (117, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0015'), 0, 'A', '14', CURDATE() - INTERVAL FLOOR(57 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '10:39:00', 6519.3, 500, 20, 1031.44, 10, 78.48, 0, 0, 0, 0, 0, 0, 7129.22, '', '', 1),
  (118, 12, 1, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'T002'), 0, 'TH', '88213', CURDATE() - INTERVAL FLOOR(56 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:16:00', 1230, 0, 20, 246, 0, 0, 0, 0, 0, 0, 0, 0, 1476, '', '', 1),
  (119, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0016'), 0, 'A', '15', CURDATE() - INTERVAL FLOOR(54 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '15:18:00', 2400, 0, 20, 480, 0, 0, 0, 0, 0, 0, 0, 0, 2880, '', '', 1),
  (120, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0018'), 0, 'A', '16', CURDATE() - INTERVAL FLOOR(50 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '11:50:00', 5254.8, 0, 20, 1050.96, 0, 0, 0, 0, 0, 0, 0, 0, 6305.76, '', '', 1),
  (121, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0019'), 0, 'A', '17', CURDATE() - INTERVAL FLOOR(47 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '16:29:00', 2400, 0, 20, 480, 0, 0, 0, 0, 0, 0, 0, 0, 2880, '', '', 1),
  (122, 12, 1, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'T004'), 0, 'KS', '2051', CURDATE() - INTERVAL FLOOR(45 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '14:15:00', 5656, 0, 20, 1131.2, 0, 0, 0, 0, 0, 0, 0, 0, 6787.2, '', '', 1),
  (123, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0020'), 0, 'A', '18', CURDATE() - INTERVAL FLOOR(44 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:08:00', 2912.3, 0, 20, 582.46, 0, 0, 0, 0, 0, 0, 0, 0, 3494.76, '', '', 1),
  (124, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0022'), 0, 'A', '19', CURDATE() - INTERVAL FLOOR(41 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '10:47:00', 1500, 0, 20, 300, 0, 0, 0, 0, 0, 0, 0, 0, 1800, '', '', 1),
  (125, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0024'), 0, 'A', '20', CURDATE() - INTERVAL FLOOR(38 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '15:26:00', 4152, 0, 20, 810, 10, 10.2, 0, 0, 0, 0, 0, 0, 4972.2, '', '', 1),
  (126, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0025'), 0, 'A', '21', CURDATE() - INTERVAL FLOOR(35 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '12:05:00', 1800, 0, 20, 360, 0, 0, 0, 0, 0, 0, 0, 0, 2160, '', '', 1),
  (127, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0021'), 0, 'A', '22', CURDATE() - INTERVAL FLOOR(33 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '10:51:00', 1617, 0, 20, 323.4, 0, 0, 0, 0, 0, 0, 0, 0, 1940.4, '', '', 1),
  (128, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0026'), 0, 'A', '23', CURDATE() - INTERVAL FLOOR(31 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '16:37:00', 2915.6, 0, 20, 583.12, 0, 0, 0, 0, 0, 0, 0, 0, 3498.72, '', '', 1),
  (129, 12, 1, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'T008'), 0, 'OK', '7730', CURDATE() - INTERVAL FLOOR(30 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '11:30:00', 2130, 0, 20, 256, 10, 85, 0, 0, 0, 0, 0, 0, 2471, '', '', 1),
  (130, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0028'), 0, 'A', '24', CURDATE() - INTERVAL FLOOR(28 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:16:00', 2208.8, 0, 20, 441.76, 0, 0, 0, 0, 0, 0, 0, 0, 2650.56, 'İptal: müşteri unvanı hatalı yazıldı', '', 0),
  (131, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0028'), 0, 'A', '25', CURDATE() - INTERVAL FLOOR(27 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '12:09:00', 2208.8, 0, 20, 441.76, 0, 0, 0, 0, 0, 0, 0, 0, 2650.56, '', '', 1),
  (132, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0030'), 0, 'A', '26', CURDATE() - INTERVAL FLOOR(24 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '09:48:00', 4635.8, 0, 20, 880, 1, 1.8, 10, 5.58, 0, 0, 0, 0, 5523.18, '', '', 1),
  (133, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0001'), 0, 'A', '27', CURDATE() - INTERVAL FLOOR(20 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '13:20:00', 2052, 0, 20, 410.4, 0, 0, 0, 0, 0, 0, 0, 0, 2462.4, '', '', 1),
  (134, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0002'), 0, 'A', '28', CURDATE() - INTERVAL FLOOR(17 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '10:59:00', 2400, 0, 20, 480, 0, 0, 0, 0, 0, 0, 0, 0, 2880, '', '', 1),
  (135, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0003'), 0, 'A', '29', CURDATE() - INTERVAL FLOOR(14 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '15:38:00', 4709.6, 0, 20, 941.92, 0, 0, 0, 0, 0, 0, 0, 0, 5651.52, '', '', 1),
  (136, 12, 1, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'T001'), 0, 'YAP', '2024391', CURDATE() - INTERVAL FLOOR(12 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '11:12:00', 738, 0, 20, 147.6, 0, 0, 0, 0, 0, 0, 0, 0, 885.6, '', '', 1),
  (137, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0006'), 0, 'A', '30', CURDATE() - INTERVAL FLOOR(10 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '11:10:00', 5732.4, 0, 20, 1146.48, 0, 0, 0, 0, 0, 0, 0, 0, 6878.88, '', '', 1),
  (138, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0012'), 0, 'A', '31', CURDATE() - INTERVAL FLOOR(7 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '16:49:00', 6723.2, 0, 20, 1344.64, 0, 0, 0, 0, 0, 0, 0, 0, 8067.84, '', '', 1),
  (139, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0029'), 0, 'A', '32', CURDATE() - INTERVAL FLOOR(5 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '14:35:00', 1109.6, 0, 20, 221.92, 0, 0, 0, 0, 0, 0, 0, 0, 1331.52, '', '', 1),
  (140, 12, 2, (SELECT `CariId` FROM `cari` WHERE `CariKod` = 'C0010'), 0, 'A', '33', CURDATE() - INTERVAL FLOOR(3 * LEAST(90, DAYOFYEAR(CURDATE()) - 1) / 90) DAY, '12:21:00', 2400, 0, 20, 480, 0, 0, 0, 0, 0, 0, 0, 0, 2880, '', '', 1)
GO

-- The lines: a maintenance fee per site (the maintenance item of the settings, named and marked for
-- the month of the invoice), parts by their stock code at their first sales price (purchase price on
-- purchase invoices), service and free lines.
INSERT INTO `ch_faturadetay` (`FaturaDetayId`, `FaturaId`, `TesisId`, `DepoId`, `Tarih`, `BakimAy`, `StokId`, `StokKodu`,
                              `StokAdi`, `StokBirim`, `BirimFiyat`, `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`, `Garantili`,
                              `FiyatTipi`, `Aciklama`)
SELECT v.`Id`, v.`FaturaId`, IFNULL(t.`TesisId`, 0), v.`DepoId`, f.`Tarih`, IF(v.`BakimUcreti` = 1, MONTH(f.`Tarih`), 0),
       IFNULL(v.`StokId`, s.`StokId`), v.`StokKodu`,
       IF(v.`BakimUcreti` = 1, CONCAT(arzbkm_ay_adi(MONTH(f.`Tarih`)), ' Bakım Ücreti'), v.`StokAdi`), v.`StokBirim`,
       v.`BirimFiyat`, 'TL', 1, v.`Adet`, v.`KdvOran`, 0, v.`FiyatTipi`, ''
  FROM (SELECT 1001 AS `Id`, 101 AS `FaturaId`, '' AS `TesisKodu`, 1 AS `DepoId`, NULL AS `StokId`, '01K021' AS `StokKodu`, 'Kat Kapısı Menteşesi Tip A' AS `StokAdi`, 'Adet' AS `StokBirim`, 132 AS `BirimFiyat`, 5 AS `Adet`, 20 AS `KdvOran`, 0 AS `FiyatTipi`, 0 AS `BakimUcreti`
        UNION ALL SELECT 1002, 101, '', 1, NULL, '01K032', 'Kapı Kapatma Yayı Tip B', 'Adet', 114, 4, 20, 0, 0
        UNION ALL SELECT 1003, 101, '', 1, NULL, '01C072', 'Kapı Paleti Tip B', 'Adet', 216, 4, 20, 0, 0
        UNION ALL SELECT 1004, 102, 'C0001-1', 0, 3, 'BKM', '', 'AD', 1800, 1, 20, 0, 1
        UNION ALL SELECT 1005, 103, 'C0002-1', 0, 3, 'BKM', '', 'AD', 1500, 1, 20, 0, 1
        UNION ALL SELECT 1006, 103, 'C0002-2', 0, 3, 'BKM', '', 'AD', 900, 1, 20, 0, 1
        UNION ALL SELECT 1007, 104, 'C0003-1', 0, 3, 'BKM', '', 'AD', 1250, 1, 20, 0, 1
        UNION ALL SELECT 1008, 104, 'C0003-2', 0, 3, 'BKM', '', 'AD', 1800, 1, 20, 0, 1
        UNION ALL SELECT 1009, 104, 'C0003-3', 0, 3, 'BKM', '', 'AD', 750, 1, 20, 0, 1
        UNION ALL SELECT 1010, 104, 'C0003-2', 1, NULL, '03P150', 'Kontaktör Standart', 'Adet', 1372, 1, 20, 0, 0
        UNION ALL SELECT 1011, 105, 'C0004-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1012, 105, 'C0004-1', 1, NULL, '02M091', 'Motor Fren Balatası Tip A', 'Adet', 646.8, 2, 20, 0, 0
        UNION ALL SELECT 1013, 106, '', 1, NULL, '03P150', 'Kontaktör Standart', 'Adet', 980, 3, 20, 0, 0
        UNION ALL SELECT 1014, 106, '', 1, NULL, '03P171', 'Pano Sigortası Tip A', 'Adet', 82.5, 10, 20, 0, 0
        UNION ALL SELECT 1015, 106, '', 1, NULL, '03P172', 'Pano Sigortası Tip B', 'Adet', 90, 6, 20, 0, 0
        UNION ALL SELECT 1016, 106, '', 0, 0, '', 'Kargo Bedeli', 'Adet', 350, 1, 20, 0, 0
        UNION ALL SELECT 1017, 107, 'C0006-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1018, 107, 'C0006-2', 0, 3, 'BKM', '', 'AD', 1250, 1, 20, 0, 1
        UNION ALL SELECT 1019, 107, 'C0006-3', 0, 3, 'BKM', '', 'AD', 1500, 1, 20, 0, 1
        UNION ALL SELECT 1020, 108, 'C0008-1', 0, 3, 'BKM', '', 'AD', 1100, 1, 20, 0, 1
        UNION ALL SELECT 1021, 108, 'C0008-2', 0, 3, 'BKM', '', 'AD', 1100, 1, 20, 0, 1
        UNION ALL SELECT 1022, 108, '', 0, 0, '', 'Yönetmelik Bilgilendirme Kitapçığı', 'Adet', 45.5, 2, 0, 0, 0
        UNION ALL SELECT 1023, 109, 'C0009-1', 0, 3, 'BKM', '', 'AD', 750, 1, 20, 0, 1
        UNION ALL SELECT 1024, 109, 'C0009-2', 0, 3, 'BKM', '', 'AD', 1800, 1, 20, 0, 1
        UNION ALL SELECT 1025, 109, 'C0009-3', 0, 3, 'BKM', '', 'AD', 1500, 1, 20, 0, 1
        UNION ALL SELECT 1026, 110, 'C0009-1', 0, 3, 'BKM', '', 'AD', 750, 1, 20, 0, 1
        UNION ALL SELECT 1027, 110, 'C0009-2', 0, 3, 'BKM', '', 'AD', 1800, 1, 20, 0, 1
        UNION ALL SELECT 1028, 110, 'C0009-3', 0, 3, 'BKM', '', 'AD', 1500, 1, 20, 0, 1
        UNION ALL SELECT 1029, 111, 'C0010-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1030, 111, 'C0010-1', 1, NULL, '01K021', 'Kat Kapısı Menteşesi Tip A', 'Adet', 184.8, 1, 20, 0, 0
        UNION ALL SELECT 1031, 111, 'C0010-1', 1, NULL, '05F292', 'Limit Şalteri Tip B', 'Adet', 436.8, 1, 20, 0, 0
        UNION ALL SELECT 1032, 112, '', 1, NULL, '02M091', 'Motor Fren Balatası Tip A', 'Adet', 462, 4, 20, 0, 0
        UNION ALL SELECT 1033, 112, '', 1, NULL, '02M094', 'Motor Fren Balatası Ağır Hizmet', 'Adet', 588, 2, 20, 0, 0
        UNION ALL SELECT 1034, 112, '', 1, NULL, '02R121', 'Redüktör Keçesi Tip A', 'Adet', 154, 2, 20, 0, 0
        UNION ALL SELECT 1035, 113, 'C0011-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1036, 113, 'C0011-2', 0, 3, 'BKM', '', 'AD', 900, 1, 20, 0, 1
        UNION ALL SELECT 1037, 113, 'C0011-1', 0, 1, 'HZM', 'Hizmet Bedeli', 'AD', 1250, 1, 20, 0, 0
        UNION ALL SELECT 1038, 114, '', 1, NULL, '03P152', 'Kontaktör Tip B', 'Adet', 1646.4, 1, 20, 0, 0
        UNION ALL SELECT 1039, 114, '', 0, 1, 'HZM', 'Hizmet Bedeli', 'AD', 400, 1, 20, 0, 0
        UNION ALL SELECT 1040, 115, 'C0012-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1041, 115, 'C0012-2', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1042, 115, 'C0012-3', 0, 3, 'BKM', '', 'AD', 1100, 1, 20, 0, 1
        UNION ALL SELECT 1043, 116, 'C0014-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1044, 116, 'C0014-2', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1045, 116, '', 0, 0, '', 'Personel Kurtarma Eğitimi', 'Adet', 1500, 1, 10, 0, 0
        UNION ALL SELECT 1046, 117, 'C0015-1', 0, 3, 'BKM', '', 'AD', 1100, 1, 20, 0, 1
        UNION ALL SELECT 1047, 117, 'C0015-2', 0, 3, 'BKM', '', 'AD', 1100, 1, 20, 0, 1
        UNION ALL SELECT 1048, 117, 'C0015-3', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1049, 117, 'C0015-2', 1, NULL, '03B181', 'Kat Butonu Tip A', 'Adet', 246.4, 4, 20, 0, 0
        UNION ALL SELECT 1050, 117, '', 0, 0, '', 'Acil Durum Talimat Levhası', 'Adet', 27.9, 3, 0, 0, 0
        UNION ALL SELECT 1051, 117, '', 0, 0, '', 'Kabin İçi Bilgilendirme Eğitimi', 'Adet', 850, 1, 10, 0, 0
        UNION ALL SELECT 1052, 118, '', 1, NULL, '04H221', 'Halat Klemensi Tip A', 'Adet', 49.5, 20, 20, 0, 0
        UNION ALL SELECT 1053, 118, '', 0, 0, '', 'Halat Kesim İşçiliği', 'Adet', 240, 1, 20, 0, 0
        UNION ALL SELECT 1054, 119, 'C0016-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1055, 120, 'C0018-1', 0, 3, 'BKM', '', 'AD', 750, 1, 20, 0, 1
        UNION ALL SELECT 1056, 120, 'C0018-2', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1057, 120, 'C0018-3', 0, 3, 'BKM', '', 'AD', 1500, 1, 20, 0, 1
        UNION ALL SELECT 1058, 120, 'C0018-2', 1, NULL, '01C072', 'Kapı Paleti Tip B', 'Adet', 302.4, 2, 20, 0, 0
        UNION ALL SELECT 1059, 121, 'C0019-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1060, 122, '', 1, NULL, '03B181', 'Kat Butonu Tip A', 'Adet', 176, 8, 20, 0, 0
        UNION ALL SELECT 1061, 122, '', 1, NULL, '03B183', 'Kat Butonu Tip C', 'Adet', 208, 6, 20, 0, 0
        UNION ALL SELECT 1062, 122, '', 1, NULL, '05F292', 'Limit Şalteri Tip B', 'Adet', 312, 2, 20, 0, 0
        UNION ALL SELECT 1063, 122, '', 1, NULL, '05F281', 'Tampon Tip A', 'Adet', 792, 3, 20, 0, 0
        UNION ALL SELECT 1064, 123, 'C0020-1', 0, 3, 'BKM', '', 'AD', 900, 1, 20, 0, 1
        UNION ALL SELECT 1065, 123, 'C0020-2', 0, 3, 'BKM', '', 'AD', 1250, 1, 20, 0, 1
        UNION ALL SELECT 1066, 123, 'C0020-2', 1, NULL, '04H221', 'Halat Klemensi Tip A', 'Adet', 69.3, 6, 20, 0, 0
        UNION ALL SELECT 1067, 123, 'C0020-2', 1, NULL, '03P171', 'Pano Sigortası Tip A', 'Adet', 115.5, 3, 20, 0, 0
        UNION ALL SELECT 1068, 124, 'C0022-1', 0, 3, 'BKM', '', 'AD', 1500, 1, 20, 0, 1
        UNION ALL SELECT 1069, 125, 'C0024-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1070, 125, 'C0024-2', 0, 3, 'BKM', '', 'AD', 900, 1, 20, 0, 1
        UNION ALL SELECT 1071, 125, 'C0024-3', 0, 3, 'BKM', '', 'AD', 750, 1, 20, 0, 1
        UNION ALL SELECT 1072, 125, '', 0, 0, '', 'Kat Numaratörü Etiketi', 'Adet', 12.75, 8, 10, 0, 0
        UNION ALL SELECT 1073, 126, 'C0025-1', 0, 3, 'BKM', '', 'AD', 1800, 1, 20, 0, 1
        UNION ALL SELECT 1074, 127, '', 1, NULL, '05F301', 'Kabin Aydınlatma Lambası Tip A', 'Adet', 138.6, 10, 20, 0, 0
        UNION ALL SELECT 1075, 127, '', 1, NULL, '03P171', 'Pano Sigortası Tip A', 'Adet', 115.5, 2, 20, 0, 0
        UNION ALL SELECT 1076, 128, 'C0026-1', 0, 3, 'BKM', '', 'AD', 1800, 1, 20, 0, 1
        UNION ALL SELECT 1077, 128, 'C0026-2', 0, 3, 'BKM', '', 'AD', 900, 1, 20, 0, 1
        UNION ALL SELECT 1078, 128, 'C0026-1', 1, NULL, '02R121', 'Redüktör Keçesi Tip A', 'Adet', 215.6, 1, 20, 0, 0
        UNION ALL SELECT 1079, 129, '', 0, 0, '', 'Fotokopi Kağıdı A4 (Koli)', 'Adet', 640, 2, 20, 0, 0
        UNION ALL SELECT 1080, 129, '', 0, 0, '', 'Servis Defteri', 'Adet', 85, 10, 10, 0, 0
        UNION ALL SELECT 1081, 130, 'C0028-1', 0, 3, 'BKM', '', 'AD', 1100, 1, 20, 0, 1
        UNION ALL SELECT 1082, 130, 'C0028-1', 1, NULL, '05F281', 'Tampon Tip A', 'Adet', 1108.8, 1, 20, 0, 0
        UNION ALL SELECT 1083, 131, 'C0028-1', 0, 3, 'BKM', '', 'AD', 1100, 1, 20, 0, 1
        UNION ALL SELECT 1084, 131, 'C0028-1', 1, NULL, '05F281', 'Tampon Tip A', 'Adet', 1108.8, 1, 20, 0, 0
        UNION ALL SELECT 1085, 132, 'C0030-1', 0, 3, 'BKM', '', 'AD', 750, 1, 20, 0, 1
        UNION ALL SELECT 1086, 132, 'C0030-2', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1087, 132, 'C0030-3', 0, 3, 'BKM', '', 'AD', 1250, 1, 20, 0, 1
        UNION ALL SELECT 1088, 132, '', 0, 0, '', 'Asansör Yönetmeliği El Kitabı', 'Adet', 180, 1, 1, 0, 0
        UNION ALL SELECT 1089, 132, '', 0, 0, '', 'Acil Durum Talimat Levhası', 'Adet', 27.9, 2, 10, 0, 0
        UNION ALL SELECT 1090, 133, 'C0001-1', 0, 3, 'BKM', '', 'AD', 1800, 1, 20, 0, 1
        UNION ALL SELECT 1091, 133, 'C0001-1', 1, NULL, '03P172', 'Pano Sigortası Tip B', 'Adet', 126, 2, 20, 0, 0
        UNION ALL SELECT 1092, 134, 'C0002-1', 0, 3, 'BKM', '', 'AD', 1500, 1, 20, 0, 1
        UNION ALL SELECT 1093, 134, 'C0002-2', 0, 3, 'BKM', '', 'AD', 900, 1, 20, 0, 1
        UNION ALL SELECT 1094, 135, 'C0003-1', 0, 3, 'BKM', '', 'AD', 1250, 1, 20, 0, 1
        UNION ALL SELECT 1095, 135, 'C0003-2', 0, 3, 'BKM', '', 'AD', 1800, 1, 20, 0, 1
        UNION ALL SELECT 1096, 135, 'C0003-3', 0, 3, 'BKM', '', 'AD', 750, 1, 20, 0, 1
        UNION ALL SELECT 1097, 135, 'C0003-1', 1, NULL, '01K032', 'Kapı Kapatma Yayı Tip B', 'Adet', 159.6, 1, 20, 0, 0
        UNION ALL SELECT 1098, 135, 'C0003-1', 0, 1, 'HZM', 'Hizmet Bedeli', 'AD', 750, 1, 20, 0, 0
        UNION ALL SELECT 1099, 136, '', 1, NULL, '01K021', 'Kat Kapısı Menteşesi Tip A', 'Adet', 132, 3, 20, 0, 0
        UNION ALL SELECT 1100, 136, '', 1, NULL, '01K032', 'Kapı Kapatma Yayı Tip B', 'Adet', 114, 3, 20, 0, 0
        UNION ALL SELECT 1101, 137, 'C0006-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1102, 137, 'C0006-2', 0, 3, 'BKM', '', 'AD', 1250, 1, 20, 0, 1
        UNION ALL SELECT 1103, 137, 'C0006-3', 0, 3, 'BKM', '', 'AD', 1500, 1, 20, 0, 1
        UNION ALL SELECT 1104, 137, 'C0006-1', 1, NULL, '03B183', 'Kat Butonu Tip C', 'Adet', 291.2, 2, 20, 0, 0
        UNION ALL SELECT 1105, 138, 'C0012-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1106, 138, 'C0012-2', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1
        UNION ALL SELECT 1107, 138, 'C0012-3', 0, 3, 'BKM', '', 'AD', 1100, 1, 20, 0, 1
        UNION ALL SELECT 1108, 138, 'C0012-3', 1, NULL, '02M094', 'Motor Fren Balatası Ağır Hizmet', 'Adet', 823.2, 1, 20, 0, 0
        UNION ALL SELECT 1109, 139, '', 0, 0, '', 'Kabin Aynası Değişimi İşçiliği', 'Adet', 950, 1, 20, 0, 0
        UNION ALL SELECT 1110, 139, '', 1, NULL, '01K032', 'Kapı Kapatma Yayı Tip B', 'Adet', 159.6, 1, 20, 0, 0
        UNION ALL SELECT 1111, 140, 'C0010-1', 0, 3, 'BKM', '', 'AD', 2400, 1, 20, 0, 1) v
  JOIN `ch_fatura` f ON f.`FaturaId` = v.`FaturaId`
  LEFT JOIN `tesis` t ON t.`TesisKodu` = v.`TesisKodu` AND v.`TesisKodu` <> ''
  LEFT JOIN `dp_stok` s ON s.`StokKodu` = v.`StokKodu` AND v.`StokId` IS NULL
GO

-- The ledger movement of each active invoice: the customer owes a sales invoice and is owed a
-- purchase invoice.
INSERT INTO `ch_carihareket` (`CariHareketId`, `CariId`, `Tarih`, `MakbuzNo`, `KayitTipi`, `KayitId`, `Borc`, `Alacak`,
                              `Aciklama`, `PerId`, `Tahsildar`)
SELECT 10000 + f.`FaturaId`, f.`CariId`, f.`Tarih`, f.`FaturaNo`, 1, f.`FaturaId`,
       IF(f.`IslemTipi` = 2, f.`GenelToplam`, 0), IF(f.`IslemTipi` = 1, f.`GenelToplam`, 0),
       IF(TRIM(IFNULL(f.`Aciklama`, '')) = '', CONCAT(f.`FaturaNo`, ' Nolu Fatura'), f.`Aciklama`), 0, ''
  FROM `ch_fatura` f
 WHERE f.`FaturaId` BETWEEN 101 AND 199 AND f.`FaturaDurum` = 1 AND f.`GenelToplam` > 0
GO

-- The stock movement of each line of an active invoice that took parts from a depot or put them
-- there (the triggers keep the remaining quantities).
INSERT INTO `dp_shareket` (`SHareketId`, `KayitTipi`, `IslemTipi`, `KayitId`, `DetayId`, `CariId`, `TesisId`, `Tarih`,
                           `BelgeSeri`, `BelgeNo`, `DepoId`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`, `BirimFiyat`,
                           `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
SELECT 50000 + d.`FaturaDetayId`, 12, f.`IslemTipi`, f.`FaturaId`, d.`FaturaDetayId`, f.`CariId`, d.`TesisId`, f.`Tarih`,
       f.`FaturaSeri`, f.`FaturaNo`, d.`DepoId`, d.`StokId`, d.`StokKodu`, d.`StokAdi`, d.`StokBirim`, d.`BirimFiyat`,
       d.`DovizTipi`, d.`DovizKuru`, d.`Adet`, d.`KdvOran`
  FROM `ch_faturadetay` d
  JOIN `ch_fatura` f ON f.`FaturaId` = d.`FaturaId`
 WHERE f.`FaturaId` BETWEEN 101 AND 199 AND f.`FaturaDurum` = 1 AND d.`StokId` > 3 AND d.`DepoId` > 0
GO

-- The fee lines of the maintenance visits of an invoiced site and month are the invoiced ones.
UPDATE `arzbkm_detay` a
  JOIN `arzbkm` b ON b.`ArzBkmId` = a.`ArzBkmId` AND b.`KayitTipi` = 1
  JOIN `ch_faturadetay` d ON d.`TesisId` = a.`TesisId` AND d.`BakimAy` = a.`BakimAy` AND d.`StokId` = 3
  JOIN `ch_fatura` f ON f.`FaturaId` = d.`FaturaId` AND f.`FaturaDurum` = 1 AND YEAR(f.`Tarih`) = YEAR(b.`Tarih`)
   SET a.`FaturaId` = f.`FaturaId`, a.`FaturaDetayId` = d.`FaturaDetayId`
 WHERE a.`StokId` = 3 AND a.`FaturaId` = 0 AND f.`FaturaId` BETWEEN 101 AND 199
GO

-- Sales invoices are numbered by the program, going on after the demo's numbers in series "A".
UPDATE #MERKEZ#.`ayarlar`
   SET `SonFaturaNo` = IF(IFNULL(`SonFaturaSeri`, '') IN ('', 'A'), GREATEST(`SonFaturaNo`, 33 + 1), `SonFaturaNo`),
       `SonFaturaSeri` = IF(IFNULL(`SonFaturaSeri`, '') = '', 'A', `SonFaturaSeri`),
       `OtoFaturaNo` = 1
GO
