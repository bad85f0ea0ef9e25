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
    UNION ALL SELECT 1, 'C0001', 'Güneş Apartmanı Yönetimi', 'Moda Caddesi No: 78 D: 12', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Çankaya', '8338504143', '', 'Serkan Aslan', 'Yönetici', 'bilgi@c0001.example', '0216 745 80 26', '0535 874 49 54', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0002', 'Yıldız Sitesi Yönetimi', 'Moda Caddesi No: 70 D: 11', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '6694472633', '63361735868', 'Okan Şimşek', 'Satın Alma', 'iletisim@c0002.example', '0216 798 71 66', '0555 861 21 26', 1, 1, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0003', 'Marmara İş Merkezi', 'Bağdat Caddesi No: 97 D: 16', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Kadıköy', '8704091127', '54958061682', 'Elif Kılıç', 'Yönetici', '', '0216 849 69 23', '0535 749 51 68', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0004', 'Moda Tıp Merkezi', 'Büyükdere Caddesi No: 137 D: 15', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Karşıyaka', '7900119249', '', 'Gül Demir', 'Site Müdürü', '', '0212 234 29 46', '0533 541 30 53', 1, 0, 0, 0, 0, 50000, 80000, 0
    UNION ALL SELECT 1, 'C0005', 'Lale Apartmanı', 'No: 145 D: 15', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Göztepe', '4848380561', '58886893926', 'Gül Öztürk', 'Yönetici', 'bilgi@c0005.example', '0216 506 17 82', '0553 370 68 88', 1, 1, 1, 9, 10, 0, 0, 0
    UNION ALL SELECT 1, 'C0006', 'Park Evleri Sitesi', 'No: 14 D: 7', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Göztepe', '6739010459', '', 'Zeynep Demir', 'Muhasebe Sorumlusu', '', '0312 385 97 83', '0544 403 59 25', 1, 2, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0007', 'Boğaz Manzara Rezidans', 'No: 35 D: 12', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Karşıyaka', '8007922261', '', 'Ali Aydın', 'Satın Alma', '', '0232 902 53 39', '0555 533 35 45', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0008', 'Çınar Apartmanı Yönetimi', 'Moda Caddesi No: 141 D: 7', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '3866041510', '', 'Hatice Yıldırım', 'Yönetici', 'iletisim@c0008.example', '0216 673 19 41', '0542 575 47 85', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0009', 'Kardelen Sitesi', 'Moda Caddesi No: 13 D: 3', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '7944736451', '', 'Ayşe Yıldız', 'Yönetici', 'bilgi@c0009.example', '0216 541 78 40', '0533 468 86 77', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0010', 'Deniz Yıldızı Apartmanı', 'Bağdat Caddesi No: 102 D: 2', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '6582574054', '', 'Serkan Öztürk', 'Muhasebe Sorumlusu', '', '0216 245 95 26', '0535 868 73 55', 1, 0, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0011', 'Levent Plaza Yönetimi', 'Büyükdere Caddesi No: 82 D: 1', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Kadıköy', '8473190364', '', 'Ali Yıldız', 'Site Müdürü', 'muhasebe@c0011.example', '0212 542 83 22', '0533 644 36 45', 1, 1, 0, 0, 0, 50000, 80000, 0
    UNION ALL SELECT 1, 'C0012', 'Şişli Ticaret Merkezi', 'No: 72 D: 5', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Çankaya', '9039819240', '22791273418', 'Hüseyin Yılmaz', '', 'muhasebe@c0012.example', '0216 845 22 56', '0535 865 46 91', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0013', 'Bahar Apartmanı', 'No: 77 D: 2', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Göztepe', '7081311080', '47820817388', 'Kemal Yılmaz', '', 'iletisim@c0013.example', '0312 557 60 18', '0532 313 39 17', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0014', 'Zambak Sitesi Yönetimi', 'No: 100 D: 7', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Çankaya', '5145364553', '70884818206', 'Hatice Yıldırım', 'Yönetici', 'yonetim@c0014.example', '0232 698 48 74', '0535 905 85 62', 1, 1, 1, 9, 10, 0, 0, 1
    UNION ALL SELECT 1, 'C0015', 'Anadolu Otel', 'Moda Caddesi No: 174 D: 4', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '4826231890', '82611489986', 'Zeynep Kılıç', 'Satın Alma', '', '0216 461 37 17', '0532 944 86 34', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0016', 'Kızılay İş Hanı', 'Moda Caddesi No: 128 D: 9', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '5327516229', '', 'Hüseyin Kaya', 'Site Müdürü', '', '0216 407 63 55', '0532 752 92 66', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0017', 'Karşıyaka Konutları', 'Bağdat Caddesi No: 164 D: 9', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Çankaya', '5099061611', '72156675470', 'Ali Kılıç', 'Muhasebe Sorumlusu', '', '0216 740 64 75', '0542 657 96 85', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0018', 'Beyaz Köşk Apartmanı', 'Büyükdere Caddesi No: 140 D: 4', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Üsküdar', '9685949283', '71240091486', 'Burak Doğan', '', 'muhasebe@c0018.example', '0212 559 43 26', '0533 779 80 63', 1, 2, 0, 0, 0, 50000, 80000, 1
    UNION ALL SELECT 1, 'C0019', 'Gökkuşağı Sitesi', 'No: 37 D: 6', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Çankaya', '1303708043', '42559218758', 'Kemal Polat', '', 'iletisim@c0019.example', '0216 467 48 29', '0535 861 89 37', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0020', 'Altın Başak Apartmanı', 'No: 77 D: 8', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Karşıyaka', '3949846178', '', 'Ayşe Öztürk', '', 'bilgi@c0020.example', '0312 822 23 80', '0544 517 85 96', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0021', 'Menekşe Evleri', 'No: 58 D: 4', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Kadıköy', '1276937828', '', 'Ahmet Yılmaz', 'Site Müdürü', '', '0232 271 20 68', '0555 675 10 37', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0022', 'Feneryolu Apartmanı', 'Moda Caddesi No: 164 D: 19', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Kadıköy', '6067124997', '', 'Nur Yılmaz', 'Muhasebe Sorumlusu', '', '0216 603 17 95', '0542 850 39 56', 1, 0, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0023', 'Kuşdili Çarşısı', 'Moda Caddesi No: 129 D: 8', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Göztepe', '7684731040', '', 'Selin Polat', 'Yönetici', 'bilgi@c0023.example', '0216 443 54 16', '0542 652 57 85', 1, 1, 1, 9, 10, 0, 0, 0
    UNION ALL SELECT 1, 'C0024', 'Acar Rezidans', 'Bağdat Caddesi No: 158 D: 5', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Üsküdar', '1145259990', '', 'Emine Yıldız', '', '', '0216 789 15 29', '0555 487 24 47', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0025', 'Sahil Sitesi Yönetimi', 'Büyükdere Caddesi No: 39 D: 1', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Karşıyaka', '3455525132', '', 'Ali Öztürk', 'Muhasebe Sorumlusu', 'muhasebe@c0025.example', '0212 991 98 52', '0532 665 32 10', 1, 0, 0, 0, 0, 50000, 80000, 0
    UNION ALL SELECT 1, 'C0026', 'Çamlık Konakları', 'No: 110 D: 9', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Çankaya', '1478726990', '', 'Ali Aslan', 'Yönetici', '', '0216 350 38 74', '0542 513 55 78', 1, 1, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 1, 'C0027', 'Papatya Apartmanı', 'No: 80 D: 20', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Beşiktaş', '7758822612', '', 'Kemal Öztürk', 'Satın Alma', 'muhasebe@c0027.example', '0312 686 40 91', '0532 497 18 21', 1, 2, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0028', 'Ege Ticaret Merkezi', 'No: 110 D: 16', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Göztepe', '4678490618', '', 'Mustafa Polat', 'Muhasebe Sorumlusu', '', '0232 466 63 65', '0542 879 17 13', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0029', 'Atlas Alışveriş Merkezi', 'Moda Caddesi No: 61 D: 5', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Üsküdar', '3111835397', '41065711364', 'Murat Yıldız', 'Yönetici', 'bilgi@c0029.example', '0216 611 52 14', '0535 478 13 24', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'C0030', 'Mavi Kent Sitesi', 'Moda Caddesi No: 70 D: 18', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Üsküdar', '1277103390', '35488529880', 'Fatma Çetin', 'Yönetici', 'yonetim@c0030.example', '0216 844 66 93', '0533 261 93 69', 1, 2, 0, 0, 0, 0, 0, 1
    UNION ALL SELECT 2, 'M001', 'Kuzey Asansör Montaj Ltd. Şti.', 'Moda Caddesi No: 114', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '7678134153', '', 'Kemal Öztürk', 'Muhasebe Sorumlusu', 'bilgi@m001.example', '0216 765 61 70', '0544 826 87 33', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M002', 'Doğu Revizyon Asansör', 'Bağdat Caddesi No: 164', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Karşıyaka', '1571527343', '', 'Derya Şimşek', 'Muhasebe Sorumlusu', '', '0216 996 23 82', '0555 304 90 53', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M003', 'Anadolu Lift Montaj A.Ş.', 'No: 127', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Karşıyaka', '9917566058', '', 'Burak Yıldız', '', '', '0216 540 43 11', '0542 849 57 14', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M004', 'Ege Asansör Modernizasyon', 'No: 118', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Kadıköy', '3084513770', '71890039906', 'Zeynep Doğan', 'Muhasebe Sorumlusu', 'yonetim@m004.example', '0232 665 67 66', '0535 995 64 40', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M005', 'Başkent Asansör Montaj', 'Moda Caddesi No: 154', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Beşiktaş', '6919302471', '', 'Zeynep Arslan', 'Satın Alma', 'yonetim@m005.example', '0216 836 79 58', '0553 810 21 10', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'M006', 'Marmara Lift Revizyon', 'Büyükdere Caddesi No: 119', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Çankaya', '9514043015', '', 'Emine Kurt', 'Muhasebe Sorumlusu', 'muhasebe@m006.example', '0212 323 88 85', '0542 429 60 84', 1, 1, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T001', 'Yapı Asansör Yedek Parça', 'Moda Caddesi No: 89', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Kadıköy', '5627415475', '', 'Ahmet Kılıç', 'Satın Alma', '', '0216 634 40 93', '0553 440 68 84', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T002', 'Teknik Halat San. Tic.', 'Büyükdere Caddesi No: 161', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', 'Beşiktaş', '6476002063', '', 'Nur Kaya', 'Muhasebe Sorumlusu', 'bilgi@t002.example', '0212 989 52 73', '0553 599 58 79', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T003', 'Kumanda Elektronik Ltd.', 'No: 65', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', 'Karşıyaka', '2935255420', '37125141936', 'Mustafa Demir', 'Site Müdürü', '', '0232 651 91 11', '0544 350 54 62', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T004', 'Kapı Sistemleri A.Ş.', 'Bağdat Caddesi No: 95', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Üsküdar', '8810506749', '', 'Serkan Koç', 'Site Müdürü', 'bilgi@t004.example', '0216 521 70 39', '0542 469 93 93', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T005', 'Motor Redüktör Ticaret', 'No: 176', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', 'Üsküdar', '5289896042', '', 'Ali Yıldırım', 'Yönetici', '', '0312 786 20 65', '0555 363 23 87', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T006', 'Ray ve Kılavuz Metal', 'Moda Caddesi No: 11', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', 'Çankaya', '4197064371', '87558687914', 'Hatice Özdemir', 'Satın Alma', '', '0216 253 26 17', '0533 781 82 85', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T007', 'Kabin Dekor Ltd. Şti.', 'No: 150', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', 'Karşıyaka', '2858215035', '', 'Mustafa Kaya', 'Satın Alma', 'yonetim@t007.example', '0216 596 63 64', '0535 722 13 63', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 3, 'T008', 'Ofis Kırtasiye Ticaret', 'Moda Caddesi No: 123', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', 'Karşıyaka', '4686177079', '', 'Burak Koç', '', 'yonetim@t008.example', '0216 328 27 92', '0542 709 57 70', 1, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Derya Kurt', 'Moda Caddesi No: 67', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '65002225844', 'Derya Kurt', 'Satın Alma', '', '0216 234 26 54', '0532 438 27 14', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Hatice Şahin', 'Moda Caddesi No: 78', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '40872016884', 'Hatice Şahin', 'Yönetici', '', '0216 802 91 13', '0535 414 62 58', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Mustafa Özkan', 'Bağdat Caddesi No: 142', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '82699635930', 'Mustafa Özkan', 'Site Müdürü', '', '0216 888 91 22', '0542 229 66 67', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Gül Öztürk', 'Büyükdere Caddesi No: 124', 'Büyükdere Caddesi', 'Levent', 'Beşiktaş', 'İstanbul', 'Türkiye', '', '', '96443207410', 'Gül Öztürk', '', '', '0212 956 47 82', '0544 460 59 70', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Okan Şimşek', 'No: 40', '', '', 'Üsküdar', 'İstanbul', 'Türkiye', '', '', '73700493878', 'Okan Şimşek', '', '', '0216 333 56 92', '0535 723 51 74', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Ayşe Demir', 'No: 42', '', 'Kızılay', 'Çankaya', 'Ankara', 'Türkiye', '', '', '78351098618', 'Ayşe Demir', 'Muhasebe Sorumlusu', '', '0312 853 29 94', '0542 713 94 48', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Mustafa Yıldırım', 'No: 71', '', '', 'Karşıyaka', 'İzmir', 'Türkiye', '', '', '51681719064', 'Mustafa Yıldırım', '', '', '0232 464 38 97', '0533 567 46 56', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Fatma Polat', 'Moda Caddesi No: 76', 'Moda Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '33651090366', 'Fatma Polat', '', '', '0216 302 90 13', '0533 295 21 49', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Hatice Aslan', 'Moda Caddesi No: 161', 'Moda Caddesi', 'Moda', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '21943753150', 'Hatice Aslan', 'Site Müdürü', '', '0216 988 69 66', '0532 963 77 64', 0, 0, 0, 0, 0, 0, 0, 0
    UNION ALL SELECT 4, '', 'Ali Yıldız', 'Bağdat Caddesi No: 67', 'Bağdat Caddesi', 'Caferağa', 'Kadıköy', 'İstanbul', 'Türkiye', '', '', '54943509380', 'Ali Yıldız', 'Muhasebe Sorumlusu', '', '0216 846 34 55', '0542 645 17 68', 0, 0, 0, 0, 0, 0, 0, 0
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
    UNION ALL SELECT 'C0001', 'C0001-1', 'Güneş Apartmanı Yönetimi', 4, 6, 30, 1800, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0002', 'C0002-1', 'Yıldız Sitesi Yönetimi - A BLOK', 2, 12, 16, 1500, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0002', 'C0002-2', 'Yıldız Sitesi Yönetimi - B BLOK', 3, 10, 16, 900, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0003', 'C0003-1', 'Marmara İş Merkezi - A BLOK', 2, 12, 39, 1250, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0003', 'C0003-2', 'Marmara İş Merkezi - B BLOK', 3, 8, 24, 1800, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0003', 'C0003-3', 'Marmara İş Merkezi - C BLOK', 4, 12, 24, 750, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0004', 'C0004-1', 'Moda Tıp Merkezi', 3, 5, 27, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0006', 'C0006-1', 'Park Evleri Sitesi - A BLOK', 1, 6, 31, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0006', 'C0006-2', 'Park Evleri Sitesi - B BLOK', 4, 5, 24, 1250, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0006', 'C0006-3', 'Park Evleri Sitesi - C BLOK', 4, 8, 19, 1500, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0007', 'C0007-1', 'Boğaz Manzara Rezidans', 2, 8, 17, 2400, 1, 0, '2025-06-30', 1
    UNION ALL SELECT 'C0008', 'C0008-1', 'Çınar Apartmanı Yönetimi - A BLOK', 2, 10, 22, 1100, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0008', 'C0008-2', 'Çınar Apartmanı Yönetimi - B BLOK', 2, 8, 25, 1100, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0009', 'C0009-1', 'Kardelen Sitesi - A BLOK', 4, 10, 26, 750, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0009', 'C0009-2', 'Kardelen Sitesi - B BLOK', 2, 10, 9, 1800, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0009', 'C0009-3', 'Kardelen Sitesi - C BLOK', 4, 10, 19, 1500, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0010', 'C0010-1', 'Deniz Yıldızı Apartmanı', 1, 8, 24, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0011', 'C0011-1', 'Levent Plaza Yönetimi - A BLOK', 4, 10, 16, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0011', 'C0011-2', 'Levent Plaza Yönetimi - B BLOK', 1, 6, 10, 900, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0012', 'C0012-1', 'Şişli Ticaret Merkezi - A BLOK', 2, 8, 27, 2400, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0012', 'C0012-2', 'Şişli Ticaret Merkezi - B BLOK', 4, 6, 31, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0012', 'C0012-3', 'Şişli Ticaret Merkezi - C BLOK', 1, 12, 32, 1100, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0014', 'C0014-1', 'Zambak Sitesi Yönetimi - A BLOK', 2, 8, 36, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0014', 'C0014-2', 'Zambak Sitesi Yönetimi - B BLOK', 1, 5, 13, 2400, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0015', 'C0015-1', 'Anadolu Otel - A BLOK', 2, 8, 8, 1100, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0015', 'C0015-2', 'Anadolu Otel - B BLOK', 3, 6, 28, 1100, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0015', 'C0015-3', 'Anadolu Otel - C BLOK', 4, 10, 23, 2400, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0016', 'C0016-1', 'Kızılay İş Hanı', 2, 10, 18, 2400, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0017', 'C0017-1', 'Karşıyaka Konutları - A BLOK', 4, 5, 29, 750, 1, 0, '2025-06-30', 2
    UNION ALL SELECT 'C0017', 'C0017-2', 'Karşıyaka Konutları - B BLOK', 3, 5, 22, 1250, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0018', 'C0018-1', 'Beyaz Köşk Apartmanı - A BLOK', 4, 12, 19, 750, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0018', 'C0018-2', 'Beyaz Köşk Apartmanı - B BLOK', 1, 10, 34, 2400, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0018', 'C0018-3', 'Beyaz Köşk Apartmanı - C BLOK', 3, 12, 27, 1500, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0019', 'C0019-1', 'Gökkuşağı Sitesi', 4, 8, 24, 2400, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0020', 'C0020-1', 'Altın Başak Apartmanı - A BLOK', 2, 12, 31, 900, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0020', 'C0020-2', 'Altın Başak Apartmanı - B BLOK', 4, 10, 35, 1250, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0022', 'C0022-1', 'Feneryolu Apartmanı', 1, 5, 39, 1500, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0023', 'C0023-1', 'Kuşdili Çarşısı - A BLOK', 2, 6, 28, 750, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0023', 'C0023-2', 'Kuşdili Çarşısı - B BLOK', 2, 5, 18, 750, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0024', 'C0024-1', 'Acar Rezidans - A BLOK', 4, 8, 11, 2400, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0024', 'C0024-2', 'Acar Rezidans - B BLOK', 2, 6, 19, 900, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0024', 'C0024-3', 'Acar Rezidans - C BLOK', 2, 10, 40, 750, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0025', 'C0025-1', 'Sahil Sitesi Yönetimi', 3, 8, 23, 1800, 1, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0026', 'C0026-1', 'Çamlık Konakları - A BLOK', 2, 10, 22, 1800, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0026', 'C0026-2', 'Çamlık Konakları - B BLOK', 3, 12, 28, 900, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0027', 'C0027-1', 'Papatya Apartmanı - A BLOK', 4, 12, 13, 900, 1, 0, '2025-06-30', 1
    UNION ALL SELECT 'C0027', 'C0027-2', 'Papatya Apartmanı - B BLOK', 3, 8, 35, 750, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0027', 'C0027-3', 'Papatya Apartmanı - C BLOK', 4, 8, 27, 1800, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0028', 'C0028-1', 'Ege Ticaret Merkezi', 1, 8, 8, 1100, 2, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0030', 'C0030-1', 'Mavi Kent Sitesi - A BLOK', 3, 12, 16, 750, 1, 1, '2050-01-01', 1
    UNION ALL SELECT 'C0030', 'C0030-2', 'Mavi Kent Sitesi - B BLOK', 2, 5, 14, 2400, 2, 1, '2050-01-01', 2
    UNION ALL SELECT 'C0030', 'C0030-3', 'Mavi Kent Sitesi - C BLOK', 4, 5, 39, 1250, 2, 1, '2050-01-01', 1
  ) s
  JOIN `cari` c ON c.`CariTip` = 1 AND c.`CariKod` = s.`CariKod`
  LEFT JOIN `kodlar` k ON k.`KodTipi` = 9 AND k.`KodAciklama` = IF(s.`Tip` = 1, 'Elektrikli', 'Hidrolik')
GO

-- Each installation firm has its own workshop as a site, as its card would offer to make.
INSERT INTO `tesis` (`CariId`, `TesisAdi`, `YetkiliAdi`, `YTelefon`, `YCep`, `YEPosta`, `Adres`, `MahalleId`, `IlId`,
                     `IlceId`, `DovizId`)
SELECT `CariId`, `Unvani`, `Yetkili`, `YTelefon`, `YCep`, `YEPosta`, `Adres`, `MahalleId`, `IlId`, `IlceId`, 1
  FROM `cari` WHERE `CariTip` = 2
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
        UNION ALL SELECT 'C0001', 4800, 0
        UNION ALL SELECT 'C0003', 7500, 0
        UNION ALL SELECT 'C0005', 12000, 0
        UNION ALL SELECT 'C0007', 1250, 0
        UNION ALL SELECT 'C0009', 2400, 0
        UNION ALL SELECT 'C0011', 65000, 0
        UNION ALL SELECT 'C0013', 1250, 500
        UNION ALL SELECT 'C0015', 0, 0
        UNION ALL SELECT 'C0017', 1250, 0
        UNION ALL SELECT 'C0019', 4800, 0
        UNION ALL SELECT 'C0021', 4800, 0
        UNION ALL SELECT 'C0023', 1250, 0
        UNION ALL SELECT 'C0025', 0, 0
        UNION ALL SELECT 'C0027', 1250, 500
        UNION ALL SELECT 'C0029', 7500, 0
       ) v
  JOIN `cari` c ON c.`CariTip` = 1 AND c.`CariKod` = v.`Kod`
GO
