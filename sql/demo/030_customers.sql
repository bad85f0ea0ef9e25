-- Demo customers of every kind: maintenance customers with their sites, installation and revision
-- firms, suppliers and phone-book contacts, with Turkish names and addresses; a few further phone
-- and SMS numbers and opening balances. Run only into a company database just created.

INSERT INTO `cari` (`CariTip`, `CariKod`, `Unvani`, `Adres`, `CaddeId`, `MahalleId`, `IlceId`, `IlId`, `UlkeId`,
                    `VDaire`, `VNo`, `YTcKimlik`, `Yetkili`, `YUnvan`, `YEPosta`, `YTelefon`, `YCep`, `DovizId`,
                    `FiyatTipi`, `Tevkifat`, `OranPay`, `OranPayda`, `RiskLimit1`, `RiskLimit2`, `isEFaturaUser`,
                    `SorumluPerId`, `Notlar`)
SELECT v.`CariTip`, NULLIF(v.`CariKod`, ''), v.`Unvani`, v.`Adres`, IFNULL(kc.`KodId`, 0), IFNULL(km.`KodId`, 0),
       IFNULL(ki.`KodId`, 0), IFNULL(kl.`KodId`, 0), IFNULL(ku.`KodId`, 0), v.`VDaire`, v.`VNo`, v.`YTcKimlik`,
       v.`Yetkili`, v.`YUnvan`, v.`YEPosta`, v.`YTelefon`, v.`YCep`, v.`DovizId`, v.`FiyatTipi`, v.`Tevkifat`,
       v.`OranPay`, v.`OranPayda`, v.`RiskLimit1`, v.`RiskLimit2`, v.`isEFaturaUser`,
       IF(v.`CariTip` = 1, 4, 0), ''
  FROM (
    SELECT 0 AS `CariTip`, '' AS `CariKod`, '' AS `Unvani`, '' AS `Adres`, '' AS `Cadde`, '' AS `Mahalle`, '' AS `Ilce`,
           '' AS `Il`, '' AS `Ulke`, '' AS `VDaire`, '' AS `VNo`, '' AS `YTcKimlik`, '' AS `Yetkili`, '' AS `YUnvan`,
           '' AS `YEPosta`, '' AS `YTelefon`, '' AS `YCep`, 0 AS `DovizId`, 0 AS `FiyatTipi`, 0 AS `Tevkifat`,
           0 AS `OranPay`, 0 AS `OranPayda`, 0 AS `RiskLimit1`, 0 AS `RiskLimit2`, 0 AS `isEFaturaUser`
     WHERE FALSE
    UNION ALL SELECT 1, 'C0001', 'Güneş Apartmanı Yönetimi', 'Moda Caddesi No: 78 D: 12', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Çankaya', '8338504143', '', 'Serkan Aslan', 'Site Müdürü', 'bilgi@c0001.example', '0212 456 94 49', '0535 526 31 52', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0002', 'Yıldız Sitesi Yönetimi', 'Moda Caddesi No: 90 D: 1', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Çankaya', '4213084550', '71446718132', 'Ahmet Kaya', 'Satın Alma', '', '0212 430 78 43', '0544 367 47 16', 1, 1, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0003', 'Marmara İş Merkezi', 'Bağdat Caddesi No: 125 D: 8', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '8687173375', '', 'Okan Kılıç', 'Muhasebe Sorumlusu', '', '0216 962 83 82', '0544 632 16 52', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0004', 'Moda Tıp Merkezi', 'Büyükdere Caddesi No: 157 D: 11', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Üsküdar', '8288770442', '', 'Hatice Öztürk', 'Yönetici', 'yonetim@c0004.example', '0312 970 52 37', '0532 473 22 76', 1, 0, 0, 0, 0, 50000, 80000, 0
    UNION ALL SELECT 1, 'C0005', 'Lale Apartmanı', 'No: 78 D: 20', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Çankaya', '5152837471', '26437523844', 'Fatma Koç', '', 'muhasebe@c0005.example', '0212 500 20 65', '0542 740 59 76', 1, 1, 1, 9, 10, 0, 0, 0
    UNION ALL SELECT 1, 'C0006', 'Park Evleri Sitesi', 'No: 151 D: 18', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Karşıyaka', '7900119249', '', 'Mustafa Yıldız', 'Site Müdürü', '', '0216 359 46 33', '0555 541 30 53', 1, 2, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0007', 'Boğaz Manzara Rezidans', 'No: 145 D: 15', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Göztepe', '4848380561', '58886893926', 'Gül Öztürk', 'Yönetici', '', '0312 256 82 98', '0533 667 88 93', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0008', 'Çınar Apartmanı Yönetimi', 'Moda Caddesi No: 14 D: 7', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '6739010459', '', 'Zeynep Demir', 'Muhasebe Sorumlusu', '', '0212 898 83 86', '0533 595 25 44', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0009', 'Kardelen Sitesi', 'Moda Caddesi No: 35 D: 12', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Karşıyaka', '8007922261', '', 'Ali Aydın', 'Muhasebe Sorumlusu', '', '0312 433 51 35', '0535 785 72 91', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0010', 'Deniz Yıldızı Apartmanı', 'Bağdat Caddesi No: 64 D: 15', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '9674238576', '', 'Hatice Yıldırım', 'Site Müdürü', 'muhasebe@c0010.example', '0216 477 97 58', '0555 971 48 12', 1, 0, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0011', 'Levent Plaza Yönetimi', 'Büyükdere Caddesi No: 50 D: 3', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Üsküdar', '7549777112', '21567196456', 'Elif Doğan', 'Satın Alma', 'bilgi@c0011.example', '0312 824 86 80', '0535 465 71 22', 1, 1, 0, 0, 0, 50000, 80000, 0
    UNION ALL SELECT 1, 'C0012', 'Şişli Ticaret Merkezi', 'No: 81 D: 4', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Kadıköy', '8334986994', '', 'Derya Aydın', 'Satın Alma', '', '0212 963 60 16', '0542 219 76 97', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0013', 'Bahar Apartmanı', 'No: 164 D: 15', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Beşiktaş', '8361722531', '', 'Ahmet Doğan', 'Muhasebe Sorumlusu', 'yonetim@c0013.example', '0312 875 78 14', '0553 238 73 77', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0014', 'Zambak Sitesi Yönetimi', 'No: 176 D: 15', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Karşıyaka', '9245838274', '', 'Emine Arslan', 'Muhasebe Sorumlusu', 'iletisim@c0014.example', '0232 515 94 36', '0542 229 74 29', 1, 1, 1, 9, 10, 0, 0, 1
    UNION ALL SELECT 1, 'C0015', 'Anadolu Otel', 'Moda Caddesi No: 35 D: 17', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '4054150257', '', 'Mustafa Polat', 'Muhasebe Sorumlusu', 'muhasebe@c0015.example', '0212 379 50 97', '0532 996 30 97', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0016', 'Kızılay İş Hanı', 'Moda Caddesi No: 17 D: 11', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Karşıyaka', '9991773901', '', 'Serkan Doğan', 'Yönetici', 'bilgi@c0016.example', '0216 870 49 65', '0535 696 87 76', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0017', 'Karşıyaka Konutları', 'Bağdat Caddesi No: 21 D: 18', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '2887862252', '', 'Hatice Polat', 'Yönetici', '', '0216 421 44 70', '0553 512 53 30', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0018', 'Beyaz Köşk Apartmanı', 'Büyükdere Caddesi No: 65 D: 8', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Kadıköy', '6404022959', '80813110844', 'Elif Aydın', 'Yönetici', '', '0212 784 89 40', '0542 862 75 96', 1, 2, 0, 0, 0, 50000, 80000, 1
    UNION ALL SELECT 1, 'C0019', 'Gökkuşağı Sitesi', 'No: 124 D: 8', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Göztepe', '4108989930', '', 'Hatice Demir', 'Yönetici', '', '0232 935 69 91', '0533 898 96 48', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0020', 'Altın Başak Apartmanı', 'No: 163 D: 5', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Çankaya', '6897557852', '', 'Hüseyin Koç', '', 'muhasebe@c0020.example', '0312 408 30 72', '0553 544 22 61', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0021', 'Menekşe Evleri', 'No: 52 D: 14', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Beşiktaş', '8030249139', '', 'Emine Aydın', 'Site Müdürü', '', '0232 806 22 48', '0542 629 42 85', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0022', 'Feneryolu Apartmanı', 'Moda Caddesi No: 10 D: 11', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '7806931518', '31151533024', 'Ali Çelik', 'Muhasebe Sorumlusu', 'yonetim@c0022.example', '0212 707 60 25', '0553 996 62 27', 1, 0, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0023', 'Kuşdili Çarşısı', 'Moda Caddesi No: 27 D: 4', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Üsküdar', '9685949283', '71240091486', 'Hüseyin Arslan', '', 'muhasebe@c0023.example', '0312 470 26 38', '0555 779 80 63', 1, 1, 1, 9, 10, 0, 0, 0
    UNION ALL SELECT 1, 'C0024', 'Acar Rezidans', 'Bağdat Caddesi No: 37 D: 6', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Çankaya', '1303708043', '42559218758', 'Kemal Polat', 'Muhasebe Sorumlusu', 'yonetim@c0024.example', '0312 505 29 54', '0553 835 37 64', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0025', 'Sahil Sitesi Yönetimi', 'Büyükdere Caddesi No: 167 D: 7', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Göztepe', '4800316992', '', 'Emine Öztürk', 'Site Müdürü', 'muhasebe@c0025.example', '0312 473 86 47', '0553 880 87 57', 1, 0, 0, 0, 0, 50000, 80000, 0
    UNION ALL SELECT 1, 'C0026', 'Çamlık Konakları', 'No: 178 D: 4', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Kadıköy', '1276937828', '', 'Selin Çelik', '', 'yonetim@c0026.example', '0216 280 68 69', '0532 418 99 31', 1, 1, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0027', 'Papatya Apartmanı', 'No: 161 D: 16', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Göztepe', '8593983606', '', 'Ayşe Polat', 'Satın Alma', 'yonetim@c0027.example', '0312 900 84 88', '0553 661 95 87', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0028', 'Ege Ticaret Merkezi', 'No: 44 D: 12', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Üsküdar', '9837684731', '50543350612', 'Elif Doğan', '', 'muhasebe@c0028.example', '0312 807 70 47', '0544 490 13 47', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0029', 'Atlas Alışveriş Merkezi', 'Moda Caddesi No: 25 D: 3', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '6121057681', '', 'Zeynep Şimşek', 'Muhasebe Sorumlusu', '', '0216 212 74 81', '0535 919 63 75', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0030', 'Mavi Kent Sitesi', 'Moda Caddesi No: 127 D: 5', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Kadıköy', '7117407635', '', 'Fatma Kaya', 'Muhasebe Sorumlusu', '', '0232 352 29 54', '0532 421 18 69', 1, 2, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 2, 'M001', 'Kuzey Asansör Montaj Ltd. Şti.', 'Moda Caddesi No: 74', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '2046833477', '', 'Selin Çelik', 'Site Müdürü', 'iletisim@m001.example', '0212 607 58 29', '0553 950 34 90', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M002', 'Doğu Revizyon Asansör', 'Bağdat Caddesi No: 8', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Karşıyaka', '1571527343', '', 'Hatice Kılıç', 'Satın Alma', 'muhasebe@m002.example', '0216 783 23 90', '0535 366 35 58', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M003', 'Anadolu Lift Montaj A.Ş.', 'No: 162', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Karşıyaka', '2244310036', '', 'Mustafa Arslan', '', 'yonetim@m003.example', '0216 454 19 39', '0535 647 23 38', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M004', 'Ege Asansör Modernizasyon', 'No: 45', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Karşıyaka', '9214673520', '', 'Burak Polat', 'Yönetici', '', '0232 895 60 82', '0555 695 85 36', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M005', 'Başkent Asansör Montaj', 'Moda Caddesi No: 65', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '3473217662', '', 'Derya Yıldırım', '', '', '0216 906 90 26', '0542 280 92 64', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M006', 'Marmara Lift Revizyon', 'Büyükdere Caddesi No: 78', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Üsküdar', '5475063379', '', 'Mustafa Kılıç', 'Yönetici', '', '0216 840 62 48', '0542 617 10 13', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T001', 'Asyapı Asansör Yedek Parça', 'Moda Caddesi No: 84', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '9810484334', '38300704106', 'Derya Öztürk', 'Site Müdürü', '', '0232 376 38 86', '0544 857 43 75', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T002', 'Teknik Halat San. Tic.', 'Büyükdere Caddesi No: 24', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Çankaya', '7117936108', '', 'Zeynep Çelik', '', 'iletisim@t002.example', '0212 963 84 19', '0542 595 75 45', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T003', 'Kumanda Elektronik Ltd.', 'No: 134', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Üsküdar', '5879347436', '', 'Okan Özdemir', '', 'yonetim@t003.example', '0232 624 24 73', '0553 822 28 29', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T004', 'Kapı Sistemleri A.Ş.', 'Bağdat Caddesi No: 102', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '2999772093', '', 'Fatma Aslan', 'Muhasebe Sorumlusu', 'yonetim@t004.example', '0312 229 19 98', '0533 705 50 97', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T005', 'Motor Redüktör Ticaret', 'No: 33', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Kadıköy', '5802513206', '', 'Okan Yıldırım', 'Site Müdürü', 'yonetim@t005.example', '0312 402 16 92', '0544 684 33 14', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T006', 'Ray ve Kılavuz Metal', 'Moda Caddesi No: 98', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '4499467899', '73700493878', 'Ali Aslan', 'Muhasebe Sorumlusu', 'yonetim@t006.example', '0312 973 92 44', '0544 531 74 85', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T007', 'Kabin Dekor Ltd. Şti.', 'No: 52', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Üsküdar', '1942365109', '41031149856', 'Burak Kurt', 'Satın Alma', 'iletisim@t007.example', '0216 303 82 42', '0533 649 55 34', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T008', 'Ofis Kırtasiye Ticaret', 'Moda Caddesi No: 110', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '6554523389', '', 'Mehmet Kurt', 'Yönetici', 'yonetim@t008.example', '0232 700 62 61', '0555 633 72 88', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Mehmet Koç', 'Moda Caddesi No: 51', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '29232551234', 'Mehmet Koç', 'Site Müdürü', '', '0216 875 20 31', '0555 365 66 22', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Nur Kaya', 'Moda Caddesi No: 133', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '48322820852', 'Nur Kaya', 'Site Müdürü', '', '0212 838 53 72', '0544 382 98 87', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Elif Doğan', 'Bağdat Caddesi No: 63', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '43736398430', 'Elif Doğan', 'Yönetici', '', '0212 796 50 16', '0533 982 97 59', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Hatice Demir', 'Büyükdere Caddesi No: 60', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', '', '', '15556655468', 'Hatice Demir', 'Yönetici', '', '0312 317 75 55', '0535 952 96 10', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Ayşe Özdemir', 'No: 155', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', '', '', '48248287104', 'Ayşe Özdemir', '', '', '0216 883 70 96', '0553 956 66 97', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Murat Demir', 'No: 126', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', '', '', '64250658152', 'Murat Demir', 'Yönetici', '', '0312 389 83 35', '0535 444 18 72', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Ayşe Demir', 'No: 59', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', '', '', '53483919574', 'Ayşe Demir', 'Yönetici', '', '0216 483 79 19', '0542 978 53 88', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Nur Aydın', 'Moda Caddesi No: 69', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '41373426370', 'Nur Aydın', '', '', '0232 261 25 31', '0544 370 85 21', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Burak Öztürk', 'Moda Caddesi No: 63', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '74486917466', 'Burak Öztürk', '', '', '0216 215 10 80', '0532 310 68 94', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Fatma Özkan', 'Bağdat Caddesi No: 163', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '66622202130', 'Fatma Özkan', 'Satın Alma', '', '0212 394 93 66', '0532 834 21 66', 0, 0, 0, 0, 0, 0, 0, 0
  ) v
  LEFT JOIN `kodlar` kc ON kc.`KodTipi` = 4 AND kc.`KodAciklama` = v.`Cadde`
  LEFT JOIN `kodlar` km ON km.`KodTipi` = 3 AND km.`KodAciklama` = v.`Mahalle`
  LEFT JOIN `kodlar` ki ON ki.`KodTipi` = 2 AND ki.`KodAciklama` = v.`Ilce`
  LEFT JOIN `kodlar` kl ON kl.`KodTipi` = 1 AND kl.`KodAciklama` = v.`Il`
  LEFT JOIN `kodlar` ku ON ku.`KodTipi` = 7 AND ku.`KodAciklama` = v.`Ulke`
GO

-- Sites of the maintenance customers (a few customers have none yet, a few have terminated contracts).
INSERT INTO `tesis` (`CariId`, `TesisKodu`, `TesisAdi`, `BolgeId`, `Adres`, `CaddeId`, `MahalleId`, `IlceId`, `IlId`,
                     `UlkeId`, `TipId`, `Durak`, `Daire`, `DovizId`, `BakimAyList`, `BakimUcret`, `BakimPerId`,
                     `ArizaPerId`, `DurumBakim`, `DurumAriza`, `SFesih`, `SBaslama`, `SBitis`, `YetkiliAdi`, `YCep`)
SELECT c.`CariId`, s.`Kod`, s.`Ad`, s.`BolgeId`, c.`Adres`, c.`CaddeId`, c.`MahalleId`, c.`IlceId`, c.`IlId`, c.`UlkeId`,
       IFNULL(k.`KodId`, 0), s.`Durak`, s.`Daire`, 1, '01=1|02=1|03=1|04=1|05=1|06=1|07=1|08=1|09=1|10=1|11=1|12=1',
       s.`Ucret`, s.`PerId`, 3, s.`Durum`, 1, s.`Fesih`, '2025-01-01', '2026-12-31', c.`Yetkili`, c.`YCep`
  FROM (
    SELECT '' AS `CariKod`, '' AS `Kod`, '' AS `Ad`, 0 AS `BolgeId`, 0 AS `Durak`, 0 AS `Daire`, 0 AS `Ucret`,
           0 AS `PerId`, 0 AS `Durum`, '' AS `Fesih`, 0 AS `Tip`
     WHERE FALSE
    UNION ALL SELECT 'C0001', 'C0001-1', 'Güneş Apartmanı Yönetimi', 2, 10, 40, 1100, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0002', 'C0002-1', 'Yıldız Sitesi Yönetimi - A BLOK', 1, 5, 33, 1100, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0002', 'C0002-2', 'Yıldız Sitesi Yönetimi - B BLOK', 1, 10, 23, 900, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0003', 'C0003-1', 'Marmara İş Merkezi - A BLOK', 1, 10, 20, 900, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0003', 'C0003-2', 'Marmara İş Merkezi - B BLOK', 1, 6, 38, 1800, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0003', 'C0003-3', 'Marmara İş Merkezi - C BLOK', 2, 12, 22, 1250, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0004', 'C0004-1', 'Moda Tıp Merkezi', 2, 12, 9, 900, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0006', 'C0006-1', 'Park Evleri Sitesi - A BLOK', 1, 10, 25, 1800, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0006', 'C0006-2', 'Park Evleri Sitesi - B BLOK', 2, 8, 37, 1500, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0006', 'C0006-3', 'Park Evleri Sitesi - C BLOK', 1, 8, 32, 1500, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0007', 'C0007-1', 'Boğaz Manzara Rezidans', 3, 5, 8, 1500, 2, 0, '2025-06-30', 1
    UNION ALL SELECT 'C0008', 'C0008-1', 'Çınar Apartmanı Yönetimi - A BLOK', 2, 12, 11, 1250, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0008', 'C0008-2', 'Çınar Apartmanı Yönetimi - B BLOK', 2, 8, 12, 1100, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0009', 'C0009-1', 'Kardelen Sitesi - A BLOK', 2, 8, 36, 750, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0009', 'C0009-2', 'Kardelen Sitesi - B BLOK', 2, 6, 35, 2400, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0009', 'C0009-3', 'Kardelen Sitesi - C BLOK', 2, 12, 24, 1800, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0010', 'C0010-1', 'Deniz Yıldızı Apartmanı', 3, 6, 21, 1250, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0011', 'C0011-1', 'Levent Plaza Yönetimi - A BLOK', 1, 8, 27, 1800, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0011', 'C0011-2', 'Levent Plaza Yönetimi - B BLOK', 1, 12, 19, 1500, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0012', 'C0012-1', 'Şişli Ticaret Merkezi - A BLOK', 4, 6, 18, 1500, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0012', 'C0012-2', 'Şişli Ticaret Merkezi - B BLOK', 3, 12, 16, 2400, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0012', 'C0012-3', 'Şişli Ticaret Merkezi - C BLOK', 4, 10, 29, 900, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0014', 'C0014-1', 'Zambak Sitesi Yönetimi - A BLOK', 2, 6, 21, 1250, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0014', 'C0014-2', 'Zambak Sitesi Yönetimi - B BLOK', 3, 8, 9, 1250, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0015', 'C0015-1', 'Anadolu Otel - A BLOK', 3, 6, 8, 900, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0015', 'C0015-2', 'Anadolu Otel - B BLOK', 3, 6, 25, 1500, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0015', 'C0015-3', 'Anadolu Otel - C BLOK', 1, 5, 21, 1100, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0016', 'C0016-1', 'Kızılay İş Hanı', 4, 12, 9, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0017', 'C0017-1', 'Karşıyaka Konutları - A BLOK', 4, 12, 17, 900, 2, 0, '2025-06-30', 1
    UNION ALL SELECT 'C0017', 'C0017-2', 'Karşıyaka Konutları - B BLOK', 4, 6, 25, 1500, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0018', 'C0018-1', 'Beyaz Köşk Apartmanı - A BLOK', 2, 10, 27, 750, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0018', 'C0018-2', 'Beyaz Köşk Apartmanı - B BLOK', 1, 6, 20, 900, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0018', 'C0018-3', 'Beyaz Köşk Apartmanı - C BLOK', 3, 10, 17, 1250, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0019', 'C0019-1', 'Gökkuşağı Sitesi', 1, 12, 35, 750, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0020', 'C0020-1', 'Altın Başak Apartmanı - A BLOK', 1, 10, 32, 750, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0020', 'C0020-2', 'Altın Başak Apartmanı - B BLOK', 2, 5, 39, 1500, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0022', 'C0022-1', 'Feneryolu Apartmanı', 3, 10, 27, 750, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0023', 'C0023-1', 'Kuşdili Çarşısı - A BLOK', 2, 8, 13, 900, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0023', 'C0023-2', 'Kuşdili Çarşısı - B BLOK', 2, 8, 26, 1100, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0024', 'C0024-1', 'Acar Rezidans - A BLOK', 2, 12, 36, 1500, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0024', 'C0024-2', 'Acar Rezidans - B BLOK', 3, 12, 18, 900, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0024', 'C0024-3', 'Acar Rezidans - C BLOK', 2, 6, 37, 1100, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0025', 'C0025-1', 'Sahil Sitesi Yönetimi', 2, 6, 27, 750, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0026', 'C0026-1', 'Çamlık Konakları - A BLOK', 4, 8, 34, 1100, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0026', 'C0026-2', 'Çamlık Konakları - B BLOK', 4, 12, 22, 1500, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0027', 'C0027-1', 'Papatya Apartmanı - A BLOK', 2, 10, 28, 2400, 2, 0, '2025-06-30', 1
    UNION ALL SELECT 'C0027', 'C0027-2', 'Papatya Apartmanı - B BLOK', 3, 8, 33, 1100, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0027', 'C0027-3', 'Papatya Apartmanı - C BLOK', 3, 10, 31, 900, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0028', 'C0028-1', 'Ege Ticaret Merkezi', 4, 8, 39, 900, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0030', 'C0030-1', 'Mavi Kent Sitesi - A BLOK', 4, 12, 18, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0030', 'C0030-2', 'Mavi Kent Sitesi - B BLOK', 4, 10, 26, 1250, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0030', 'C0030-3', 'Mavi Kent Sitesi - C BLOK', 2, 10, 25, 1500, 1, 1, '2050-01-01', 1
  ) s
  JOIN `cari` c ON c.`CariTip` = 1 AND c.`CariKod` = s.`CariKod`
  LEFT JOIN `kodlar` k ON k.`KodTipi` = 9 AND k.`KodAciklama` = IF(s.`Tip` = 1, 'Elektrikli', 'Hidrolik')
GO

CALL `cari_tesis_sayi_guncelle`(0)
GO

-- Further phone and SMS numbers of a few customers.
INSERT INTO `cariteldiger` (`CARIID`, `ACIKLAMA`, `TELEFON`, `NOTLAR`)
SELECT c.`CariId`, v.`Aciklama`, v.`Telefon`, v.`Notlar`
  FROM (SELECT 'C0001' AS `Kod`, 'Kapıcı' AS `Aciklama`, '0532 411 22 33' AS `Telefon`, 'Hafta içi 08-18' AS `Notlar`
        UNION ALL SELECT 'C0001', 'Muhasebe', '0216 345 67 89', ''
        UNION ALL SELECT 'C0003', 'Güvenlik', '0216 410 10 10', '7/24'
        UNION ALL SELECT 'C0011', 'Teknik Müdür', '0533 222 44 55', 'Arıza bildirimleri') v
  JOIN `cari` c ON c.`CariTip` = 1 AND c.`CariKod` = v.`Kod`
GO

INSERT INTO `cari_sms_diger` (`CariId`, `AdSoyad`, `CepTel`, `Aktif`)
SELECT c.`CariId`, v.`Ad`, v.`Cep`, v.`Aktif`
  FROM (SELECT 'C0001' AS `Kod`, 'Selin Kaya' AS `Ad`, '0535 111 22 33' AS `Cep`, 1 AS `Aktif`
        UNION ALL SELECT 'C0002', 'Murat Demir', '0542 333 44 55', 1
        UNION ALL SELECT 'C0002', 'Eski Yönetici', '0544 666 77 88', 0) v
  JOIN `cari` c ON c.`CariTip` = 1 AND c.`CariKod` = v.`Kod`
GO

-- Opening balances carried over from the previous year.
INSERT INTO `ch_carihareket` (`CariId`, `Tarih`, `KayitTipi`, `Borc`, `Alacak`, `Aciklama`)
SELECT c.`CariId`, '2026-01-01', 0, v.`Borc`, v.`Alacak`, 'DEVİR'
  FROM (SELECT '' AS `Kod`, 0 AS `Borc`, 0 AS `Alacak` WHERE FALSE
        UNION ALL SELECT 'C0001', 2400, 0
        UNION ALL SELECT 'C0003', 900, 0
        UNION ALL SELECT 'C0005', 1250, 0
        UNION ALL SELECT 'C0007', 7500, 500
        UNION ALL SELECT 'C0009', 0, 500
        UNION ALL SELECT 'C0011', 65000, 0
        UNION ALL SELECT 'C0013', 0, 0
        UNION ALL SELECT 'C0015', 2400, 0
        UNION ALL SELECT 'C0017', 3600, 500
        UNION ALL SELECT 'C0019', 900, 500
        UNION ALL SELECT 'C0021', 0, 500
        UNION ALL SELECT 'C0023', 3600, 0
        UNION ALL SELECT 'C0025', 12000, 0
        UNION ALL SELECT 'C0027', 12000, 500
        UNION ALL SELECT 'C0029', 2400, 0
       ) v
  JOIN `cari` c ON c.`CariTip` = 1 AND c.`CariKod` = v.`Kod`
GO
